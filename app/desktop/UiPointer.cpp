/*
 * Lets one pointer work the game's UI: it finds what lies under a position, follows a press
 * through to its release, and feeds typed text to the field being edited. Down remembers the
 * pressed control and, for a slider or a draggable, starts a drag that Move continues; Up or
 * Cancel ends it. Editing outlasts the press: it begins with a release on an input field and runs
 * until EndEdit, which a press elsewhere also calls.
 */
#include "app/desktop/UiPointer.h"

#include <cmath>

#include "app/desktop/GameLink.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace app::desktop {

using engine::Vector2;

namespace {
// Below this an image is glass: HUD layers are transparent full-screen images.
constexpr float kBlockingAlpha = 0.02f;
}  // namespace

// Searches the collected nodes from last to first and stops at the first that is an enabled
// control or an image solid enough to block. A control that can't be pressed is still returned, so
// it shields what lies beneath it.
UiPointer::Hit UiPointer::HitTest(engine::Engine& engine, Vector2 screen, Vector2 at) {
    engine::gl::CollectUi(engine, screen, nodes_);
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->rect.Contains(at)) continue;
        auto* control = it->object->GetComponent<engine::Selectable>();
        if (control && control->enabled()) return {control, true, it->rect};
        auto* image = it->object->GetComponent<engine::Image>();
        if (image && image->enabled() && image->raycastTarget && image->color.a > kBlockingAlpha)
            return {nullptr, true, it->rect};
    }
    return {};
}

// True means the UI took the press, even where an image or an unpressable control merely blocks
// it.
bool UiPointer::Down(engine::Engine& engine, Vector2 screen, Vector2 at) {
    Hit hit = HitTest(engine, screen, at);
    if (editing_ && hit.control != editing_.get()) EndEdit();
    if (!hit.control || !hit.control->IsPressable()) return hit.blocked;
    pressed_ = hit.control;
    HoldAction(hit.control, true);
    if (auto* slider = dynamic_cast<engine::Slider*>(hit.control)) {
        dragging_ = slider;
        dragRect_ = hit.rect;
        Drag(at);
    }
    if (auto* item = dynamic_cast<engine::Draggable*>(hit.control)) {
        moving_ = item;
        movedFrom_ = at;
        // The element moves in its canvas's units: as many as its rectangle has per pixel.
        auto* rt = item->gameObject()->GetComponent<engine::RectTransform>();
        // An element 200 units wide that covers 300 pixels gives 0.67, so a 30 pixel drag moves it
        // 20 units.
        unitsPerPixel_ = rt && hit.rect.width > 0 ? rt->sizeDelta.x / hit.rect.width : 1.0f;
    }
    return true;
}

// During a drag the hovered control stays as it was, since no hit test is made.
void UiPointer::Move(engine::Engine& engine, Vector2 screen, Vector2 at) {
    if (dragging_) {
        Drag(at);
        return;
    }
    if (engine::Draggable* item = moving_.get()) {
        item->DragBy((at - movedFrom_) * unitsPerPixel_);
        movedFrom_ = at;
        return;
    }
    hovered_ = HitTest(engine, screen, at).control;
}

void UiPointer::Up(engine::Engine& engine, Vector2 screen, Vector2 at) {
    engine::Selectable* pressed = pressed_.get();
    pressed_ = nullptr;
    dragging_ = nullptr;
    if (engine::Draggable* item = moving_.get()) {
        item->DragBy((at - movedFrom_) * unitsPerPixel_);
        item->EndDrag();
    }
    moving_ = nullptr;
    if (!pressed) return;
    // Let go before the hit test, so the action ends even when the pointer is released off the
    // control.
    HoldAction(pressed, false);
    // A click counts only when it ends on the control it began on and that can still be pressed.
    if (HitTest(engine, screen, at).control != pressed || !pressed->IsPressable()) return;
    if (auto* button = dynamic_cast<engine::Button*>(pressed))
        button->Press();
    else if (auto* toggle = dynamic_cast<engine::Toggle*>(pressed))
        toggle->Press();
    else if (auto* field = dynamic_cast<engine::InputField*>(pressed)) {
        editing_ = field;
        draft_ = field->text();
    }
}

// Ends the press without a click, but still releases a held action and finishes a drag.
void UiPointer::Cancel() {
    if (pressed_) HoldAction(pressed_.get(), false);
    pressed_ = nullptr;
    dragging_ = nullptr;
    if (engine::Draggable* item = moving_.get()) item->EndDrag();
    moving_ = nullptr;
    hovered_ = nullptr;
}

void UiPointer::HoldAction(engine::Selectable* control, bool held) {
    std::string_view action = GameLink::HeldActionOf(control->gameObject()->name);
    if (!action.empty()) engine::Input::SetButton(action, held);
}

void UiPointer::Drag(Vector2 at) {
    engine::Slider* s = dragging_.get();
    if (!s || dragRect_.width <= 0) return;
    // Uses the rectangle from the moment of the press. From x 100 and 200 wide, a pointer at 150
    // gives 0.25, which on a range of 0 to 10 sets 2.5; beyond the ends it stays at the limits.
    float t = engine::Mathf::Clamp01((at.x - dragRect_.x) / dragRect_.width);
    s->SetValue(s->minValue + (s->maxValue - s->minValue) * t);
}

void UiPointer::Type(const std::string& utf8) {
    engine::InputField* f = editing_.get();
    if (!f || !f->IsPressable()) return;
    draft_ += utf8;
    f->SetText(draft_);
    // The field may refuse characters or cut at its limit; keep typing from what it kept.
    draft_ = f->text();
}

void UiPointer::Backspace() {
    engine::InputField* f = editing_.get();
    if (!f || draft_.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to remove a whole character: "é" is C3
    // A9, so both bytes go.
    size_t cut = draft_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(draft_[cut]) & 0xC0) == 0x80) --cut;
    draft_.erase(cut);
    f->SetText(draft_);
}

void UiPointer::EndEdit() {
    engine::InputField* f = editing_.get();
    // Cleared before the submit, so code that runs from it finds no edit open.
    editing_ = nullptr;
    if (f) f->SubmitText(draft_);
}

engine::gl::UiHighlight UiPointer::Highlight(double now) const {
    engine::gl::UiHighlight h;
    h.hovered = hovered_.get();
    h.pressed = pressed_.get();
    h.editing = editing_.get();
    // The caret shows for the first 0.55 s of each second: at 12.3 yes, at 12.7 no.
    h.caretVisible = std::fmod(now, 1.0) < 0.55;
    return h;
}

}  // namespace app::desktop
