#pragma once
// Clicks, touches and typing for the world's UI. The topmost element under the pointer takes
// it: a control (button, toggle, slider, draggable, text field) or a visible image, which blocks
// what is behind it as a panel does. A button fires when released over itself, as players
// expect; a slider follows the drag, and so does a draggable element; a text field takes the
// keyboard until Return, Escape or a click elsewhere ends the edit with SubmitText.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/gl/UiPass.h"
#include "engine/render/gl/UiTree.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace engine {
class Engine;
}

namespace app::desktop {

class UiPointer {
public:
    // Pointer positions are screen pixels, y up. Down returns true when the UI took the
    // pointer (a control or a blocking image), so nothing behind it should.
    bool Down(engine::Engine& engine, engine::Vector2 screen, engine::Vector2 at);
    void Move(engine::Engine& engine, engine::Vector2 screen, engine::Vector2 at);
    void Up(engine::Engine& engine, engine::Vector2 screen, engine::Vector2 at);
    // Forgets the pointer (focus lost) without firing anything.
    void Cancel();

    bool editing() const { return bool(editing_); }
    void Type(const std::string& utf8);
    void Backspace();
    // Return or Escape: the edit ends and the field gets its text submitted.
    void EndEdit();

    engine::gl::UiHighlight Highlight(double now) const;

private:
    struct Hit {
        engine::Selectable* control = nullptr;
        bool blocked = false;
        engine::Rect rect;
    };
    Hit HitTest(engine::Engine& engine, engine::Vector2 screen, engine::Vector2 at);
    void Drag(engine::Vector2 at);
    void HoldAction(engine::Selectable* control, bool held);

    std::vector<engine::gl::UiNode> nodes_;
    engine::Ref<engine::Selectable> hovered_, pressed_;
    engine::Ref<engine::Slider> dragging_;
    engine::Rect dragRect_;
    engine::Ref<engine::Draggable> moving_;
    engine::Vector2 movedFrom_{0, 0};  // pixels
    float unitsPerPixel_ = 1;
    engine::Ref<engine::InputField> editing_;
    std::string draft_;
};

}  // namespace app::desktop
