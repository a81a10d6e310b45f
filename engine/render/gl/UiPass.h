#pragma once
// Draws the world's UI: images (plain, or filled horizontally, vertically or radially), labels
// with their rich-text runs, buttons tinted by their state, sliders, toggles and text fields.
// What the pointer is over, holds, or types into comes from the front end.
#include <span>
#include <vector>

#include "engine/render/gl/UiPainter.h"
#include "engine/render/gl/UiTree.h"
#include "engine/ui/Image.h"

namespace engine {
class InputField;
class Selectable;
}  // namespace engine

namespace engine::gl {

struct UiHighlight {
    const Selectable* hovered = nullptr;
    const Selectable* pressed = nullptr;
    const InputField* editing = nullptr;
    bool caretVisible = false;
};

void DrawUi(std::span<const UiNode> nodes, UiPainter& painter, Vector2 screen,
            const UiHighlight& highlight);

// A label's glyphs; light text gets a soft drop shadow so it reads over a bright snowfield as
// well as over a panel.
void DrawLabel(const std::vector<PlacedGlyph>& glyphs, UiPainter& p, float scale, Color base);

// The visible part of an image filled to `amount`, as a polygon to fan out from its first point.
std::vector<Vector2> FillPolygon(const Rect& r, FillMethod method, float amount, int origin,
                                 bool clockwise);

}  // namespace engine::gl
