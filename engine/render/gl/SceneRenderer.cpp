/*
 * Turns a SceneFrame and a ViewDesc into one picture, after Init has built the programs and the
 * shadow target. Draw clears, uploads the meshes, renders the sun's depth map, then draws solid
 * items, sky, see-through items, particles and effects in that order, because the later ones blend
 * over what is already there. The passes are joined by lit_, whose uniforms are filled partly by
 * SetLightPulses and partly by DrawItems, and by shadowMatrix_, which DrawShadowMap writes and
 * DrawItems reads. They also share the GL state, so a pass that turns depth writes off turns them
 * on again.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <iterator>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// At full quality 48 m are spread over 1024 texels, about 4.7 cm each; the low level's 19.2 m give
// about 1.9 cm.
constexpr int kShadowSize = 1024;
constexpr float kShadowHalfExtent = 24.0f;  // metres around the point the camera looks at
constexpr float kShadowDepth = 160.0f;

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Lights a scene that has no Light of its own.
const Light& SunOf(const SceneFrame& frame) {
    // Static, because callers keep the returned reference while they draw.
    static const Light fallback;
    return frame.sun ? *frame.sun : fallback;
}

Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// Runs of one material in [begin, end): calls draw(first, count, item).
template <typename F>
void ForEachRun(const std::vector<DrawItem>& items, size_t begin, size_t end, F&& draw) {
    // Only neighbours are merged, so the order of the items is kept: materials A A B A give the
    // runs (0, 2), (2, 1) and (3, 1). An empty range makes no call.
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        while (j < end && items[j].material == items[i].material) ++j;
        draw(i, j - i, items[i]);
        i = j;
    }
}

}  // namespace

ViewDesc ViewOf(const Camera& camera, Vector2 viewport) {
    ViewDesc v;
    v.viewport = viewport;
    v.eye = camera.transform()->position();
    v.forward = camera.transform()->forward();
    v.fieldOfView = camera.fieldOfView;
    v.background = camera.backgroundColor;
    // Written as a negated comparison so that a NaN plane also counts as blind. The projection
    // then stays the identity, and Draw returns before using it.
    v.blind = !(camera.farClipPlane > camera.nearClipPlane) || camera.nearClipPlane <= 0;
    v.view = camera.ViewMatrix();
    if (!v.blind)
        v.projection = glm::perspective(glm::radians(camera.fieldOfView),
                                        viewport.x / std::max(viewport.y, 1.0f),
                                        camera.nearClipPlane, camera.farClipPlane);
    return v;
}

SceneRenderer::~SceneRenderer() {
    // GL ignores the name 0, so this also works when Init failed before creating these objects.
    // The context must still be current.
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
}

bool SceneRenderer::Init(std::string* why) {
    // The && chain stops at the first failure, before this function has created any GL object of
    // its own.
    bool ok = lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment) &&
              shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) &&
              sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
              particles_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment) &&
              effects_.Init();
    if (!ok) {
        if (why) *why = "a scene shader does not build (see the log)";
        return false;
    }
    meshes_.Init();
    glGenVertexArrays(1, &emptyVao_);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what lets the shader read this texture through a sampler2DShadow: a
    // lookup returns the result of the depth test, and linear filtering blends the results of
    // neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // A driver that refuses a depth-only framebuffer costs the shadows, not the renderer: Init
    // still succeeds and Shadowing() stays false unless someone sets the flag again.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) shadows = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SceneRenderer::Draw(const SceneFrame& frame, const ViewDesc& view, float time) {
    // Remembered because DrawShadowMap binds its own framebuffer, and the picture may be going
    // somewhere other than framebuffer 0.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const Color& bg = view.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    // Clearing depth obeys the depth mask, which is one reason the passes below set it back to
    // GL_TRUE.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view.blind) return;

    meshes_.Upload(frame);
    if (Shadowing()) {
        DrawShadowMap(frame, view);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        // The shadow pass left a 1024 x 1024 viewport. Without shadows the viewport is not touched
        // here, so the caller has to set it before Draw.
        glViewport(0, 0, GLsizei(view.viewport.x), GLsizei(view.viewport.y));
    }
    SetLightPulses(frame, time);
    DrawItems(frame, view);
    DrawParticles(frame, view, time);
    if (frame.effects) {
        const Light& sun = SunOf(frame);
        effects_.Draw(Effects::Get(), view, time, {frame.fog, Rgb(sun.fogColor), sun.fogDensity});
    }
}

// The blasts' light on the lit surfaces: bright at once, gone by the end of the pulse.
void SceneRenderer::SetLightPulses(const SceneFrame& frame, float time) {
    static const char* const places[] = {"uPulsePlace[0]", "uPulsePlace[1]", "uPulsePlace[2]",
                                         "uPulsePlace[3]"};
    static const char* const colors[] = {"uPulseColor[0]", "uPulseColor[1]", "uPulseColor[2]",
                                         "uPulseColor[3]"};
    // One uniform name per possible light. The arrays of four in the lit fragment shader have to
    // grow together with kMostLights.
    static_assert(std::size(places) == Effects::kMostLights);
    lit_.Use();
    int n = 0;
    for (const LightPulse& l : Effects::Get().lights()) {
        if (!frame.effects || !Effects::Live(l.born, l.life, time)) continue;
        // Falls from 1 to 0 over the pulse and is squared below: halfway through, left is 0.5 and
        // the strength 1.6 * 0.25 = 0.4.
        const float left = 1 - (time - l.born) / l.life;
        lit_.Set(places[n], glm::vec4(l.point, l.range));
        lit_.Set(colors[n], Rgb(l.color) * (1.6f * left * left));
        ++n;
    }
    // Set even when it is 0, since uniforms keep their values and the last frame's pulses would
    // otherwise go on shining.
    lit_.Set("uPulseCount", n);
}

bool SceneRenderer::Shadowing() const {
    return shadows && RenderQuality::shadows > 0;
}

void SceneRenderer::DrawShadowMap(const SceneFrame& frame, const ViewDesc& view) {
    // The low level spends the same map on a smaller square around the eye: only what is
    // close casts a shadow.
    const float half = RenderQuality::shadows >= 2 ? kShadowHalfExtent : kShadowHalfExtent * 0.4f;
    // The square's centre lies up to half of `half` ahead of the eye, 12 m at full quality, so
    // less of the map is spent behind the camera. Looking straight down brings it back to the eye.
    Vector3 focus =
        view.eye + Vector3(view.forward.x, 0, view.forward.z) * (half * 0.5f);
    Vector3 toSun = frame.toSun;
    // lookAt needs an up vector that is not parallel to the view direction, which Vec3::up would
    // be with the sun overhead.
    Vector3 up = std::fabs(toSun.y) > 0.99f ? Vec3::forward : Vec3::up;
    glm::mat4 lightView = glm::lookAt(focus + toSun * (kShadowDepth * 0.5f), focus, up);
    glm::mat4 lightProj = glm::ortho(-half, half, -half,
                                     half, 0.0f, kShadowDepth);
    shadowMatrix_ = lightProj * lightView;
    // Snap to whole texels, so the shadows' edges do not crawl while the camera moves.
    glm::vec4 origin = shadowMatrix_ * glm::vec4(0, 0, 0, 1) * (kShadowSize * 0.5f);
    // Clip space is 2 units wide, so multiplying by 512 counts texels. An origin at 100.3 rounds
    // to 100, and the -0.3 texel goes back as -0.3 * 2 / 1024.
    glm::vec2 offset = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / kShadowSize);
    // An orthographic matrix keeps w at 1, so adding to the translation column shifts every point
    // by the same amount.
    shadowMatrix_[3].x += offset.x;
    shadowMatrix_[3].y += offset.y;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // The light's view has no mirror, so outer faces wind counter-clockwise there; drawing
    // only the far sides keeps the lit surfaces clear of their own shadow.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadow_.Use();
    shadow_.Set("uViewProjection", shadowMatrix_);
    meshes_.DrawCasters();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawSky(const SceneFrame& frame, const ViewDesc& view) {
    const Light& sun = SunOf(frame);
    Vector3 zenith = Rgb(view.background) * 1.25f;
    // A background red of 0.2 gives a zenith of 0.25 and a horizon of 0.25 + 0.68 * 0.72, about
    // 0.74.
    Vector3 horizon = Mix(zenith, Vector3(0.93f, 0.88f, 0.80f), 0.72f);
    Vector3 ground = horizon * 0.8f;
    float glow = 1.0f;
    if (frame.fog) {
        // An overcast sky: the fog's colour all round, the sun only a faint brightening.
        horizon = ground = Rgb(sun.fogColor);
        zenith = horizon * 0.88f;
        glow = 0.15f;
    }
    // Drawn after the solid world, at the far plane and behind it: only the pixels nothing
    // covers are shaded for the sky.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly the cleared value, 1, which GL_LESS would reject everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(view.projection * view.view));
    sky_.Set("uEye", view.eye);
    sky_.Set("uZenith", zenith);
    sky_.Set("uHorizon", horizon);
    sky_.Set("uGround", ground);
    sky_.Set("uToSun", frame.toSun);
    sky_.Set("uSunColor", Rgb(sun.color));
    sky_.Set("uSunGlow", glow);
    // The core profile demands a bound vertex array even when the shader reads no attributes.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Expects lit_ to be in use. The base colour is not set here, because it reaches the shader as a
// vertex attribute.
void SceneRenderer::SetMaterial(const Material* m) {
    static const Material fallback;
    if (!m) m = &fallback;
    lit_.Set("uSecondary", Rgb(m->secondary));
    lit_.Set("uPattern", int(m->pattern));
    lit_.Set("uTiling", m->tiling);
    lit_.Set("uEmission", m->emission);
    lit_.Set("uRoughness", m->roughness);
}

void SceneRenderer::DrawItems(const SceneFrame& frame, const ViewDesc& view) {
    const Light& sun = SunOf(frame);
    lit_.Use();
    lit_.Set("uViewProjection", view.projection * view.view);
    lit_.Set("uToSun", frame.toSun);
    lit_.Set("uSunColor", Rgb(sun.color) * sun.intensity);
    lit_.Set("uAmbient", Rgb(sun.ambient));
    lit_.Set("uEye", view.eye);
    lit_.Set("uFog", frame.fog ? 1 : 0);
    lit_.Set("uFogColor", Rgb(sun.fogColor));
    lit_.Set("uFogDensity", sun.fogDensity);
    lit_.Set("uShadows", Shadowing() ? 1 : 0);
    // Stale or still the identity when shadows are off; uShadows is then 0 and the shader does not
    // read it.
    lit_.Set("uShadowMatrix", shadowMatrix_);
    lit_.Set("uShadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors Z (our +Z forward becomes GL's -Z), which flips the winding that
    // faces the camera.
    glFrontFace(GL_CW);
    auto draw = [&](size_t first, size_t count, const DrawItem& d) {
        SetMaterial(d.material);
        meshes_.DrawItems(first, count);
    };
    ForEachRun(frame.items, 0, frame.opaqueCount, draw);

    DrawSky(frame, view);
    // DrawSky left its own program bound and culling off; the winding and the culled side set
    // above still hold.
    lit_.Use();
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are tested against the solid depth but write none, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    ForEachRun(frame.items, frame.opaqueCount, frame.items.size(), draw);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawParticles(const SceneFrame& frame, const ViewDesc& view, float time) {
    if (frame.particles.empty()) return;
    particles_.Use();
    particles_.Set("uViewProjection", view.projection * view.view);
    particles_.Set("uEye", view.eye);
    particles_.Set("uTime", time);
    // Pixels covered by one metre seen 1 m away: 1080 pixels at 60 degrees give 1080 / (2 *
    // 0.577), about 935.
    const float pixelsPerMetre =
        view.viewport.y / (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
    particles_.Set("uPixelsPerMetre", pixelsPerMetre);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    for (const ParticleItem& p : frame.particles) {
        const ParticleSystem& s = *p.system;
        // The shader divides by both the rate and the lifetime.
        if (s.rate <= 0 || s.lifetime <= 0) continue;
        // Later than any birth while the emitter plays. Once it stops, emplace keeps the time of
        // the first stopped frame, so later frames do not move it; playing again erases the entry.
        float stop = 1e30f;
        if (s.playing)
            stoppedAt_.erase(p.id);
        else
            stop = stoppedAt_.emplace(p.id, time).first->second;
        // No more slots than one lifetime's worth, and a ceiling for a runaway rate.
        const int count = std::min(int(std::ceil(s.rate * s.lifetime)), 20000);
        particles_.Set("uOrigin", p.origin);
        particles_.Set("uArea", s.area);
        particles_.Set("uVelocity", s.velocity);
        particles_.Set("uRate", s.rate);
        particles_.Set("uLifetime", s.lifetime);
        particles_.Set("uStopTime", stop);
        particles_.Set("uSize", s.size);
        particles_.Set("uCount", count);
        particles_.Set("uColor", glm::vec4(s.color.r, s.color.g, s.color.b, s.color.a));
        // Each vertex is one slot. At rate 100 and lifetime 2.5 there are 250; at time 4, slot 50
        // is in generation floor((400 - 50) / 250) = 1, born at 3 s and so 1 s old.
        glDrawArrays(GL_POINTS, 0, count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_PROGRAM_POINT_SIZE);
}

}  // namespace engine::gl
