/*
 * Collects 2D shapes as triangles on the CPU and draws them with one call. Init must succeed
 * first, since it creates the font cache that Glyphs and End use. A frame then runs Begin, any
 * number of shape calls, and End. Box, Disc and Glyphs go through Quad, while Fan writes its
 * triangles directly; all share one vertex format, whose `kind` tells the shader solid shapes from
 * glyphs. That keeps shapes and text in call order, so later ones cover earlier ones.
 */
#include "engine/render/gl/UiPainter.h"

#include <epoxy/gl.h>

#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {
constexpr float kSolid = 0, kGlyph = 1;
}

UiPainter::~UiPainter() {
    // GL ignores the name 0, so this also works for a painter whose Init failed or was not called.
    // The GL context must still be current.
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

bool UiPainter::Init(std::string* why) {
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment)) {
        if (why) *why = "the UI shader does not build (see the log)";
        return false;
    }
    fonts_ = std::make_unique<FontCache>();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto attribute = [&](GLuint index, int size, size_t floatOffset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(floatOffset * sizeof(float)));
    };
    // Index, component count and offset in floats. These must follow the order of Vertex's fields:
    // 2 + 2 + 4 + 2 + 4 + 1 makes 15 floats.
    attribute(0, 2, 0);
    attribute(1, 2, 2);
    attribute(2, 4, 4);
    attribute(3, 2, 8);
    attribute(4, 4, 10);
    attribute(5, 1, 14);
    glBindVertexArray(0);
    return true;
}

void UiPainter::Begin(Vector2 screen) {
    screen_ = screen;
    vertices_.clear();
}

void UiPainter::Quad(const Rect& r, const Rect& uv, Color c, Vector2 half, float radius,
                     float stroke, float kind) {
    const Vector2 centre = r.center();
    auto v = [&](float x, float y, float u, float w) {
        return Vertex{
            x,      y,      u,      w,      c.r, c.g, c.b, c.a, x - centre.x, y - centre.y,
            half.x, half.y, radius, stroke, kind};
    };
    // Texture rows run top first, so the bottom corners take the rectangle's larger v.
    Vertex a = v(r.x, r.y, uv.x, uv.y + uv.height);
    Vertex b = v(r.x + r.width, r.y, uv.x + uv.width, uv.y + uv.height);
    Vertex d = v(r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y);
    Vertex e = v(r.x, r.y + r.height, uv.x, uv.y);
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiPainter::Box(const Rect& r, Color color, float radius, float stroke) {
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const Vector2 half(r.width * 0.5f, r.height * 0.5f);
    // A radius larger than half the shorter side is cut down to it, which gives a pill, or a
    // circle for a square. Disc relies on this form: radius 10 makes a 20 by 20 box with half size
    // 10.
    radius = std::min(radius, std::min(half.x, half.y));
    // One pixel of margin so the distance field's soft edge is not cut off.
    Rect grown{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
    bool shaped = radius > 0 || stroke > 0;
    // `half` still describes the original rectangle, so the margin enlarges the drawn area and not
    // the shape. Plain rectangles skip it and keep exact edges.
    Quad(shaped ? grown : r, {}, color, half, radius, stroke, kSolid);
}

void UiPainter::Disc(Vector2 centre, float radius, Color color, float stroke) {
    Box({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, color, radius, stroke);
}

void UiPainter::Fan(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3 || c.a <= 0) return;
    auto v = [&](Vector2 p) {
        return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 0, kSolid};
    };
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, so every point must be visible from
    // the first one.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        vertices_.insert(vertices_.end(), {v(points[0]), v(points[i]), v(points[i + 1])});
}

void UiPainter::Glyphs(const std::vector<PlacedGlyph>& glyphs, float alpha, Vector2 offset,
                       const Color* override) {
    if (!fonts_->available()) return;
    for (const PlacedGlyph& g : glyphs) {
        const AtlasGlyph* a = fonts_->Glyph(g.face, g.pixels, g.c);
        if (!a || a->width == 0) continue;
        const float top = g.baseline + fonts_->Ascent(g.face, g.pixels) + offset.y;
        Rect r{g.x + offset.x, top - float(a->height), float(a->width), float(a->height)};
        Rect uv{a->u0, a->v0, a->u1 - a->u0, a->v1 - a->v0};
        // The override replaces the glyph's own alpha too, before `alpha` scales it: a shadow of
        // 0.45 at alpha 0.5 is drawn at 0.225.
        Color c = override ? *override : g.color;
        c.a *= alpha;
        Quad(r, uv, c, {}, 0, 0, kGlyph);
    }
}

void UiPainter::End() {
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    // Fans may wind either way, as FillPolygon follows the fill direction, so culling would drop
    // some of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that the framebuffer's coverage stays right: 0.5 over an
    // opaque pixel leaves 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uScreen", screen_);
    program_.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fonts_->texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glDisable(GL_BLEND);
    vertices_.clear();
}

}  // namespace engine::gl
