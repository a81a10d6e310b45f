#pragma once
// The on-screen controls of a phone layout, over the level's own HUD: a move stick at the
// bottom left, a look area over the right of the screen, and round buttons for the actions the
// player's input mapping reads ("Fire" twice, as phone shooters put one under each thumb,
// "Reload", "Jump", "Crouch", "Zoom", "Sprint"). The grenade, weapon-panel and pause buttons
// are the level's own. Laid out on a 1280 x 720 reference scaled like the level's canvas; each
// finger (or the mouse) drives one control at a time.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::gl {
class UiPainter;
}

namespace app::desktop {

class TouchControls {
public:
    struct Button {
        std::string label;
        std::string action;
        engine::Vector2 centre;  // reference units
        float radius;
    };

    TouchControls();

    void Layout(engine::Vector2 screen);
    // A pointer (finger or mouse) touches down at `at` (pixels, y up); true when a control
    // took it. Without `lookArea` only the stick and the buttons answer.
    bool Down(int pointer, engine::Vector2 at, bool lookArea = true);
    void Move(int pointer, engine::Vector2 at);
    void Up(int pointer);
    void ReleaseAll();

    // Look-area drag since the last call, in look units (right and up positive).
    engine::Vector2 TakeLook();
    void Draw(engine::gl::UiPainter& painter) const;

    // The stick's value for a knob offset of `offset` pixels from its centre.
    static engine::Vector2 StickValue(engine::Vector2 offset, float radius);

private:
    enum class Kind { Stick, Look, Button };
    struct Grab {
        Kind kind;
        size_t button = 0;
        engine::Vector2 last;
    };
    engine::Vector2 Place(engine::Vector2 reference) const;
    void SetStick(engine::Vector2 at);

    std::vector<Button> buttons_;
    std::map<int, Grab> grabs_;
    engine::Vector2 screen_{1280, 720};
    float scale_ = 1;
    engine::Vector2 knob_{0, 0};  // pixels from the stick's centre
    engine::Vector2 look_{0, 0};
};

}  // namespace app::desktop
