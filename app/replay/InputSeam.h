#pragma once
// The one door through which the window's input reaches the game. The keyboard, the mouse,
// fingers, controllers and the window's own focus and pause handling (DesktopInput,
// TouchControls) and the bot playing in the window all call in here, and only here; each call
// becomes an InputEvent, is handed to the recorder when one listens, and is then applied. A
// replay applies the recorded events through the same Apply, and while it runs the window's
// own calls are dropped, so the game is fed exactly what the session fed it.
//
// The UI pointer lives on this side of the door: where a click lands depends on the game's UI,
// so it is worked out again in a replay rather than recorded.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/desktop/UiPointer.h"
#include "app/replay/InputEvent.h"
#include "engine/core/Math.h"

namespace app::replay {

class InputSeam {
public:
    // Where the events go on their way in (the session's recorder).
    using Listener = std::function<void(const InputEvent&)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // False while a replay feeds the game: the window's calls then do nothing.
    void SetLive(bool live) { live_ = live; }
    bool live() const { return live_; }

    // Setting a button, key or axis to what the door last set it to is no event: the window
    // sets the look axes every frame, mostly to what they were, and the bot lets go of its
    // buttons every frame it is not playing.
    void Button(std::string_view action, bool held);
    void Key(std::string_view key, bool held);
    void Axis(std::string_view axis, float value);
    void Screen(engine::Vector2 size);
    // True when the UI took the pointer.
    bool PointerDown(engine::Vector2 at);
    void PointerMove(engine::Vector2 at);
    void PointerUp(engine::Vector2 at);
    void PointerCancel();
    void Type(const std::string& utf8);
    void Backspace();
    void EndEdit();
    // False when no mission runs (or no pause panel shows, for Resume).
    bool Pause();
    bool Resume();
    void Knob(std::string_view stickPath, engine::Vector2 offset);
    bool Click(std::string_view path);
    // True when an ad on screen took the press.
    bool AdPress(engine::Vector2 at);
    void LockCursor();
    void Mark();
    void Shot();
    // Whether a controller is plugged in, after one came or went.
    void Controller(bool connected);

    // Hands one event to the game; returns what the call it stands for returns.
    bool Apply(const InputEvent& event);

    engine::Vector2 screen() const { return screen_; }
    bool editing() const { return pointer_.editing(); }
    const desktop::UiPointer& pointer() const { return pointer_; }
    // F12 came through (live or replayed) since the last call.
    bool TakeShot();
    // Marks applied so far.
    int marks() const { return marks_; }

private:
    bool Take(InputEvent event);
    bool Changes(std::map<std::string, float, std::less<>>& last, std::string_view name,
                 float value);

    Listener listener_;
    bool live_ = true;
    desktop::UiPointer pointer_;
    engine::Vector2 screen_{1280, 720};
    std::map<std::string, float, std::less<>> buttons_, keys_, axes_;
    bool shot_ = false;
    int marks_ = 0;
};

}  // namespace app::replay
