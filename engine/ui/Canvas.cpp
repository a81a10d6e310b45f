#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

void Canvas::Describe(TypeInfo<Canvas>& t) {
    t.base<Behaviour>()
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0)
        return 1.0f;
    // Blending in log space makes a screen twice as wide and half as high come out at 1.
    float byWidth = std::log2(screenSize.x / referenceResolution.x);
    float byHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

}  // namespace engine
