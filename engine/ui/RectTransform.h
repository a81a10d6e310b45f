#pragma once
// Where a UI element sits: a rectangle anchored to its parent's rectangle. Screen rectangles
// are in pixels with (0, 0) at the bottom-left of the screen and y up.
#include "engine/core/Component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    ENGINE_TYPE(RectTransform);

    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};       // fraction of this rectangle that anchoredPosition places
    Vector2 anchoredPosition{0, 0};  // canvas units from the anchors' reference point
    Vector2 sizeDelta{100, 100};     // canvas units added to the anchors' span

    // The rectangle on a screen of this size, through the parent chain. The root canvas of the
    // chain fills the screen and sets the scale; without one, one unit is one pixel.
    Rect GetScreenRect(Vector2 screenSize) const;

private:
    // The rectangle in canvas units inside a canvas of `canvasSize`.
    Rect CanvasRect(Vector2 canvasSize) const;
    const RectTransform* parentRect() const;
};

}  // namespace engine
