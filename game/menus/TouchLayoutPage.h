#pragma once
// The layout page of the controls: a stand-in for every on-screen control, where and as large
// and see-through as the level will show it (TouchLayout). Dragging one moves it, and the new
// place is stored as the finger lets go, within the bounds the layout keeps; the one touched
// last is the selected one, which the size slider grows or shrinks. The opacity slider, SWAP
// (the hands change sides) and RESET act on the whole layout. The stand-ins are built from
// `itemTemplate` when the page wakes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// Links
#define TOUCH_LAYOUT_PAGE_LINKS(X)                                                         \
    X(engine::Ref<engine::GameObject>, items, {})        /* full screen, as the level's */ \
    X(engine::Ref<engine::GameObject>, itemTemplate, {}) /* Image, Draggable, Label */     \
    X(engine::Ref<engine::Slider>, sizeSlider, {})                                         \
    X(engine::Ref<engine::Slider>, opacitySlider, {})                                      \
    X(engine::Ref<engine::Text>, notice, {})

// Run-time state
#define TOUCH_LAYOUT_PAGE_STATE(X) X(std::string, selected, "") /* the control the size acts on */

class TouchLayoutPage : public engine::Behaviour {
public:
    ENGINE_TYPE(TouchLayoutPage);
    ENGINE_FIELDS(TOUCH_LAYOUT_PAGE_LINKS)
    ENGINE_FIELDS(TOUCH_LAYOUT_PAGE_STATE)

    void Awake() override;
    void OnEnable() override;

    // A drag of `selected` by the pointer, in canvas units: "x" and "y" apart, so a scenario
    // can call them.
    void Select(const std::string& control);
    void MoveX(float units);
    void MoveY(float units);
    // Bound to the sliders.
    void SizeChanged();
    void OpacityChanged();
    void Swap();
    void ResetLayout();

private:
    void BuildItems();
    void Refresh();
    void Moved(const std::string& control, engine::Vector2 delta);

    bool refreshing_ = false;  // the sliders report what Refresh sets; that is no change
};

}  // namespace game
