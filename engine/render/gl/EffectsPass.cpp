/*
 * Turns the live marks, particles and tracers into world-space quads and draws them with one
 * shader and one vertex buffer. BuildEffectQuads appends the quads in drawing order and counts
 * each group; Draw turns those counts into ranges of the index buffer, so the order of building
 * and of drawing must stay the same. Init must have succeeded before Draw can show anything. Draw
 * sets the depth and blend state it needs and puts most of it back at the end.
 */
#include "engine/render/gl/EffectsPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// The most quads one frame can need. Particles count once, since each is either glowing or
// covering and is built in just one of the two passes. The index buffer is sized by this.
constexpr size_t kMostQuads = Effects::kMostParticles + Effects::kMostDecals + Effects::kMostTracers;
// A tracer's width grows with its distance, so that it stays a line of about two pixels.
constexpr float kTracerWidthPerMetre = 0.0035f;
constexpr float kMarkLift = 0.002f;  // metres off its surface, clear of the surface's depth

glm::vec4 Rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Blends linearly, alpha included: t = 0 gives a, t = 1 gives b.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The corners must run round the edge of the quad, as the indices cut it into triangles 0 1 2 and
// 0 2 3.
void Quad(std::vector<EffectVertex>& out, const Vector3 corners[4], const glm::vec4& color,
          float kind) {
    static const glm::vec2 at[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) out.push_back({corners[i], at[i], color, kind});
}

// Right and up must be unit vectors; half is half the side, so the quad is 2 * half across.
void Billboard(std::vector<EffectVertex>& out, const Vector3& centre, float half,
               const Vector3& right, const Vector3& up, const glm::vec4& color) {
    const Vector3 r = right * half, u = up * half;
    const Vector3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
    Quad(out, corners, color, 0);
}

// Works in two steps: the first lists the live particles of the wanted sort by ring index, the
// second builds their quads in the listed order. It is called once for covering particles and once
// for glowing ones.
void Particles(const Effects& effects, const ViewDesc& view, float now, bool glow,
               const Vector3& right, const Vector3& up, EffectQuads& out) {
    out.order.clear();
    const auto& ring = effects.particles();
    for (size_t i = 0; i < ring.size(); ++i) {
        const Particle& p = ring[i];
        if (p.glow != glow || !Effects::Live(p.born, p.life, now)) continue;
        const Vector3 at = Effects::PositionOf(p, now - p.born);
        const Vector3 offset = at - view.eye;
        // The squared distance sorts the same as the distance and saves the root.
        out.order.emplace_back(glm::dot(offset, offset), i);
    }
    // Covering blobs blend in order, the farthest first; glowing ones add up in any order.
    if (!glow)
        std::sort(out.order.begin(), out.order.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, i] : out.order) {
        const Particle& p = ring[i];
        const float age = now - p.born, t = age / p.life;
        // Growth starts fast and eases out. Halfway through its life a particle growing from 1 to
        // 3 has made 1 - 0.25 = 0.75 of the change and is 2.5 across.
        const float size = p.size + (p.endSize - p.size) * (1 - (1 - t) * (1 - t));
        Billboard(out.vertices, Effects::PositionOf(p, age), size * 0.5f, right, up,
                  Rgba(Mix(p.color, p.endColor, t)));
    }
}

void Marks(const Effects& effects, float now, EffectQuads& out) {
    for (const Decal& d : effects.decals()) {
        if (!Effects::Live(d.born, d.life, now)) continue;
        const Vector3 n = glm::normalize(d.normal);
        // Any axis well away from the normal will do to start the basis. On a floor, with normal
        // (0, 1, 0), the y axis would give a zero cross product, so x is taken.
        const Vector3 across = std::fabs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
        const Vector3 t0 = glm::normalize(glm::cross(n, across)), b0 = glm::cross(n, t0);
        // Turns the mark by its spin within the surface plane. The result is half the mark's size
        // long, and so is b, because n is a unit vector at right angles to it.
        const Vector3 t = (t0 * std::cos(d.spin) + b0 * std::sin(d.spin)) * (d.size * 0.5f);
        const Vector3 b = glm::cross(n, t);
        const Vector3 c = d.point + n * kMarkLift;
        const Vector3 corners[4] = {c - t - b, c + t - b, c + t + b, c - t + b};
        // Fades over the last 40 % of its life.
        const float fade = std::clamp((1 - (now - d.born) / d.life) / 0.4f, 0.0f, 1.0f);
        // The fade scales the mark's own alpha: 8 s into a 10 s life it is 0.2 / 0.4 = 0.5.
        Color color = d.color;
        color.a *= fade;
        Quad(out.vertices, corners, Rgba(color), 1);
        ++out.marks;
    }
}

void Tracers(const Effects& effects, const ViewDesc& view, float now, EffectQuads& out) {
    for (const Tracer& tr : effects.tracers()) {
        if (!Effects::Live(tr.born, tr.life, now)) continue;
        const Vector3 along = tr.to - tr.from;
        // Shorter than a millimetre, a tracer has no usable direction.
        if (glm::dot(along, along) < 1e-6f) continue;
        const Vector3 mid = (tr.from + tr.to) * 0.5f;
        // At right angles to both the tracer and the line of sight, so the flat strip turns its
        // face to the eye.
        Vector3 side = glm::cross(along, view.eye - mid);
        // Seen straight along its length the cross product vanishes and could not be normalized.
        if (glm::dot(side, side) < 1e-12f) continue;
        side = glm::normalize(side);
        // The offset to each side of the line, taken separately for each end: 0.035 m at 10 m from
        // the eye. The floor of 0.002 m takes over nearer than about 0.57 m.
        auto width = [&](const Vector3& p) {
            return std::max(glm::length(p - view.eye) * kTracerWidthPerMetre, 0.002f);
        };
        const Vector3 a = side * width(tr.from), b = side * width(tr.to);
        const Vector3 corners[4] = {tr.from - a, tr.to - b, tr.to + b, tr.from + a};
        const float fade = 1 - (now - tr.born) / tr.life;
        Quad(out.vertices, corners, {1, 0.85f, 0.5f, 0.95f * fade}, 2);
    }
}

}  // namespace

// Rebuilds the whole list from the rings. The vectors are cleared but keep their capacity, so
// later frames seldom allocate.
void BuildEffectQuads(const Effects& effects, const ViewDesc& view, float now, EffectQuads& out) {
    out.vertices.clear();
    out.marks = out.covering = out.glowing = 0;
    // The camera's own right and up, from the rows of the view matrix.
    const Vector3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
    const Vector3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
    Marks(effects, now, out);
    Particles(effects, view, now, false, right, up, out);
    // Four vertices make a quad: with 2 marks and 20 vertices so far, 20 / 4 - 2 = 3 quads are
    // covering. This has to be read before the glowing ones are appended.
    out.covering = out.vertices.size() / 4 - out.marks;
    Particles(effects, view, now, true, right, up, out);
    Tracers(effects, view, now, out);
    out.glowing = out.vertices.size() / 4 - out.marks - out.covering;
}

// GL ignores the name 0, so a pass whose Init stopped early can be destroyed as well. The context
// must still be current.
EffectsPass::~EffectsPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(2, buffers_);
}

bool EffectsPass::Init() {
    if (!program_.Build("effects", shaders::kEffectVertex, shaders::kEffectFragment)) return false;
    quads_.vertices.reserve(kMostQuads * 4);
    std::vector<uint32_t> indices;
    indices.reserve(kMostQuads * 6);
    // Every quad uses the same pattern shifted by four vertices: quad 2 gets 8 9 10, 8 10 11. The
    // indices therefore never change from frame to frame.
    for (uint32_t q = 0; q < kMostQuads; ++q)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, buffers_);
    glBindVertexArray(vao_);
    // Each attribute pointer remembers the buffer bound here, so the binding has to come before
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    const GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, kind)));
    // The vertex array records this binding, so it must be made while vao_ is bound; Draw then
    // needs to bind vao_ alone to get the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void EffectsPass::Draw(const Effects& effects, const ViewDesc& view, float now,
                       const EffectFog& fog) {
    BuildEffectQuads(effects, view, now, quads_);
    if (quads_.quads() == 0 || !program_.ok()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    // A fresh store each frame rather than a write into the last one: the driver need not wait
    // for the frame still drawing from it (and Mesa's no-op driver keeps no store to write into).
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads_.vertices.size() * sizeof(EffectVertex)),
                 quads_.vertices.data(), GL_STREAM_DRAW);
    program_.Use();
    program_.Set("uViewProjection", view.projection * view.view);
    program_.Set("uEye", view.eye);
    program_.Set("uFog", fog.on ? 1 : 0);
    program_.Set("uFogColor", fog.color);
    program_.Set("uFogDensity", fog.density);
    // Effects are tested against the scene's depth but do not write their own, or a near
    // transparent quad would cut out those drawn after it. Culling is off so that a quad shows
    // from either side.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Both arguments count quads. GL wants the start in bytes: quad 3 begins at 3 * 6 * 4 = 72.
    auto draw = [](size_t first, size_t count) {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Set("uGlow", 0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the marks towards the viewer in depth, so that they win over the
    // surface they lie on.
    glPolygonOffset(-1.0f, -2.0f);
    draw(0, quads_.marks);
    glDisable(GL_POLYGON_OFFSET_FILL);
    draw(quads_.marks, quads_.covering);
    // The destination is kept whole and the source added to it, which is why glowing quads need no
    // sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    program_.Set("uGlow", 1);
    draw(quads_.marks + quads_.covering, quads_.glowing);
    // Leaves blending off, depth writes on and the depth function at GL_LESS; depth testing stays
    // on and culling stays off.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
}

}  // namespace engine::gl
