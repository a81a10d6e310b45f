#pragma once
// The root of a UI tree. With a reference resolution it scales its tree with the screen, the
// way phone layouts are authored: a layout made for the reference size keeps its proportions,
// balanced between width and height by `matchWidthOrHeight`.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Behaviour {
public:
    ENGINE_TYPE(Canvas);

    int sortingOrder = 0;  // higher draws on top
    // (0, 0): one canvas unit is one pixel. Otherwise units are scaled to fit this size.
    Vector2 referenceResolution{0, 0};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
