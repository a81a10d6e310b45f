#pragma once
// The 2D pass: rectangles with rounded corners, rings, filled sectors and glyphs, gathered
// into one vertex list and drawn in order at the end. Coordinates are screen pixels, (0, 0) at
// the bottom-left, y up, as RectTransform::GetScreenRect gives them.
#include <string>
#include <vector>

#include "engine/render/gl/FontCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine::gl {

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool Init(std::string* why);
    FontCache& fonts() { return *fonts_; }

    void Begin(Vector2 screen);
    // A filled rectangle; `radius` rounds its corners, `stroke` > 0 draws only its outline.
    void Box(const Rect& r, Color color, float radius = 0, float stroke = 0);
    void Disc(Vector2 centre, float radius, Color color, float stroke = 0);
    // A flat polygon fanned out from its first point.
    void Fan(const std::vector<Vector2>& points, Color color);
    void Glyphs(const std::vector<PlacedGlyph>& glyphs, float alpha = 1, Vector2 offset = {0, 0},
                const Color* override = nullptr);
    // Draws everything since Begin, over whatever is in the framebuffer.
    void End();

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;
        float hx, hy, radius, stroke;
        float kind;
    };
    void Quad(const Rect& r, const Rect& uv, Color c, Vector2 half, float radius, float stroke,
              float kind);

    GlProgram program_;
    std::unique_ptr<FontCache> fonts_;
    unsigned vao_ = 0, vbo_ = 0;
    Vector2 screen_{1, 1};
    std::vector<Vertex> vertices_;
};

}  // namespace engine::gl
