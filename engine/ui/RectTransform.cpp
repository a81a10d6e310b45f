/*
 * Turns anchored rectangles into screen pixels. GetScreenRect takes the scale from the topmost
 * canvas and divides the screen size by it to get canvas units; CanvasRect then resolves the
 * parents recursively, and the result is multiplied back into pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
    t.base<Component>()
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

const RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponentInParent<RectTransform>() : nullptr;
}

Rect RectTransform::CanvasRect(Vector2 canvasSize) const {
    const RectTransform* parent = parentRect();
    // A canvas at the top of the chain is the screen itself, whatever its own anchors say.
    if (!parent && GetComponent<Canvas>()) return Rect{0, 0, canvasSize.x, canvasSize.y};
    Rect p = parent ? parent->CanvasRect(canvasSize) : Rect{0, 0, canvasSize.x, canvasSize.y};
    Vector2 lo = p.min() + Vector2(p.width, p.height) * anchorMin;
    Vector2 hi = p.min() + Vector2(p.width, p.height) * anchorMax;
    // With a parent 200 wide at 0, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is 180,
    // the pivot lands at 100 and the origin at 10: a margin of 10 on both sides.
    Vector2 size = hi - lo + sizeDelta;
    Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    Vector2 origin = pivotAt - size * pivot;
    return Rect{origin.x, origin.y, size.x, size.y};
}

Rect RectTransform::GetScreenRect(Vector2 screenSize) const {
    const Canvas* root = nullptr;
    // Does not stop at the first canvas found, so the topmost one sets the scale and nested
    // canvases have no say in it.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto c = t->gameObject()->GetComponent<Canvas>()) root = c;
    float scale = root ? root->ScaleFactor(screenSize) : 1.0f;
    Rect r = CanvasRect(screenSize / scale);
    return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace engine
