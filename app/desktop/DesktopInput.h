#pragma once
// The window's events, turned into what the game reads. Keys hold their engine key names and
// the actions the player bound to them (game/player/Bindings); a click in the 3D view captures the mouse, which then
// looks around ("Mouse X", "Mouse Y") and holds "Fire" and "Zoom" with its buttons; Escape
// pauses (or resumes) the mission and frees the mouse. Without capture the mouse is a
// pointer, like a finger: it presses the UI's controls and the on-screen controls. A game
// controller drives the sticks, and its buttons and triggers are keys bound like the others;
// one plugged in or pulled out while the game runs is taken or let go of at once. Losing focus frees everything held and
// pauses the mission, as a phone game does when it goes to the background. F9 marks the
// moment in the session's recording.
//
// Everything that reaches the game goes through the input door (replay::InputSeam), which
// records it. Pointer motion is passed on once per run of motion events, at its last place.
#include <SDL_events.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}
namespace engine::gl {
class GlWindow;
}

namespace app::replay {
class InputSeam;
}

namespace app::desktop {

class TouchControls;

class DesktopInput {
public:
    DesktopInput(engine::gl::GlWindow& window, replay::InputSeam& input, TouchControls& touch);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Handles every waiting event; false once the window was closed.
    bool Pump();
    // Before each frame: the look and wheel axes from what moved since the last frame.
    void FeedAxes();
    // Once a frame: whether the on-screen controls are there to be touched.
    void SetTouchShown(bool shown);
    // F3 was pressed since the last call.
    bool TakeStatsToggle();
    // F12 since the last call: the player wants a picture of the frame.
    bool TakeScreenshotRequest();

    bool captured() const { return captured_; }
    void SetCapture(bool on);

    // What lies over the game and takes presses first (the ads on screen): true when it took
    // the press at `at` (pixels, y up) on a screen of `size`.
    std::function<bool(engine::Vector2 at, engine::Vector2 size)> pressFirst;
    // True while something covers the game entirely (a full-screen ad): keys and focus changes
    // do not reach it, and the mouse is free.
    std::function<bool()> covered;

private:
    void OnKey(const SDL_KeyboardEvent& e);
    void OnEscape();
    void OnMouseButton(const SDL_MouseButtonEvent& e);
    void OnMouseMotion(const SDL_MouseMotionEvent& e);
    void OnFinger(const SDL_TouchFingerEvent& e);
    void FlushMove();
    void OnController(const SDL_Event& e);
    void OnControllerPlugged(const SDL_ControllerDeviceEvent& e);
    void OnFocusLost();
    void Hold(std::string_view action, bool down);
    // `acts`: the key holds its bound actions (in play), not only itself.
    void HoldKey(std::string_view key, bool down, bool acts = true);
    void ReleaseEverything();
    engine::Vector2 ToPixels(int x, int y) const;

    engine::gl::GlWindow& window_;
    replay::InputSeam& input_;
    TouchControls& touch_;
    std::optional<engine::Vector2> pendingMove_;  // pixels, y up
    bool touchShown_ = false;
    bool captured_ = false;
    bool statsToggle_ = false;
    bool screenshotWanted_ = false;
    engine::Vector2 mouseDelta_{0, 0};  // window units, y down
    float wheel_ = 0;
    // Several keys may hold one action (W and the up arrow): it is held while any of them is.
    std::map<std::string, int, std::less<>> actionHolds_;
    std::map<std::string, bool, std::less<>> keysDown_;
    std::map<std::string, std::vector<std::string>, std::less<>> keyActions_;  // held by a key
};

}  // namespace app::desktop
