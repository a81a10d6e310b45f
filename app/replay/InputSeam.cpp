/*
 * Turns each call from the window or the bot into an InputEvent, hands it to the listener and
 * applies it to the engine's input, the UI pointer, the game or the ads. Calls go through Take,
 * which drops them while the seam is not live; Apply has no such check, so a replay can feed its
 * events straight in. Buttons, keys and axes are first compared with their last value. Pointer
 * events use the stored screen size, so a Screen event must come before those that depend on it.
 */
#include "app/replay/InputSeam.h"

#include "app/Autoplay.h"
#include "app/ScenarioWorld.h"
#include "app/desktop/AdsOverlay.h"
#include "app/desktop/GameLink.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace app::replay {

using engine::Vector2;
using Kind = InputEvent::Kind;

namespace {

InputEvent Named(Kind kind, std::string_view text, bool on = false, float x = 0) {
    InputEvent e;
    e.kind = kind;
    e.text = std::string(text);
    e.on = on;
    e.x = x;
    return e;
}

InputEvent At(Kind kind, Vector2 at) {
    InputEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    return e;
}

// The knob images are the stick's children.
void MoveKnob(std::string_view stickPath, Vector2 offset) {
    // The path is looked up afresh for each event, and when nothing is found there the knob is
    // left alone.
    engine::GameObject* stick = scenario::FindPath(stickPath);
    if (!stick) return;
    for (engine::Transform* child : stick->transform()->children())
        if (auto* knob = child->gameObject()->GetComponent<engine::RectTransform>())
            knob->anchoredPosition = offset;
}

InputEvent Bare(Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

}  // namespace

// The listener gets the event before it is applied and whatever Apply then answers, so a press
// that nothing took is passed on too, in the order the game received it. When not live the answer
// is false, the same as for an event that had no effect.
bool InputSeam::Take(InputEvent event) {
    if (!live_) return false;
    if (listener_) listener_(event);
    return Apply(event);
}

// Tells whether a value is news, and remembers it if so. A name not seen before counts as 0:
// releasing a button that was never held gives no event, holding it gives one, holding it again
// gives none, and the release after that gives one.
bool InputSeam::Changes(std::map<std::string, float, std::less<>>& last, std::string_view name,
                        float value) {
    // Checked before the map is touched, so that a dropped call is not remembered as a value the
    // game received.
    if (!live_) return false;
    auto it = last.find(name);
    if (it == last.end() ? value == 0.0f : it->second == value) return false;
    if (it == last.end())
        last.emplace(std::string(name), value);
    else
        it->second = value;
    return true;
}

void InputSeam::Button(std::string_view action, bool held) {
    if (Changes(buttons_, action, held ? 1.0f : 0.0f)) Take(Named(Kind::Button, action, held));
}

void InputSeam::Key(std::string_view key, bool held) {
    if (Changes(keys_, key, held ? 1.0f : 0.0f)) Take(Named(Kind::Key, key, held));
}

void InputSeam::Axis(std::string_view axis, float value) {
    if (Changes(axes_, axis, value)) Take(Named(Kind::Axis, axis, false, value));
}

void InputSeam::Screen(Vector2 size) {
    // The stored size changes only in Apply, so live and replayed sizes are kept alike. A window
    // that starts at the default 1280 by 720 sends no event.
    if (live_ && size != screen_) Take(At(Kind::Screen, size));
}

bool InputSeam::PointerDown(Vector2 at) {
    return Take(At(Kind::PointerDown, at));
}
void InputSeam::PointerMove(Vector2 at) {
    Take(At(Kind::PointerMove, at));
}
void InputSeam::PointerUp(Vector2 at) {
    Take(At(Kind::PointerUp, at));
}
void InputSeam::PointerCancel() {
    Take(Bare(Kind::PointerCancel));
}
void InputSeam::Type(const std::string& utf8) {
    Take(Named(Kind::Type, utf8));
}
void InputSeam::Backspace() {
    Take(Bare(Kind::Backspace));
}
void InputSeam::EndEdit() {
    Take(Bare(Kind::EndEdit));
}
bool InputSeam::Pause() {
    return Take(Bare(Kind::Pause));
}
bool InputSeam::Resume() {
    return Take(Bare(Kind::Resume));
}
void InputSeam::Knob(std::string_view stickPath, Vector2 offset) {
    // The offset travels in x and y like a pointer position, and the path is added as the text.
    InputEvent e = At(Kind::Knob, offset);
    e.text = std::string(stickPath);
    Take(std::move(e));
}
bool InputSeam::Click(std::string_view path) {
    return Take(Named(Kind::Click, path));
}
bool InputSeam::AdPress(Vector2 at) {
    return Take(At(Kind::AdPress, at));
}
void InputSeam::LockCursor() {
    Take(Bare(Kind::LockCursor));
}
void InputSeam::Mark() {
    Take(Bare(Kind::Mark));
}
void InputSeam::Shot() {
    Take(Bare(Kind::Shot));
}

void InputSeam::Controller(bool connected) {
    InputEvent e = Bare(Kind::Controller);
    e.on = connected;
    Take(std::move(e));
}

// Reading the flag also clears it, so several Shot events between two calls give one picture.
bool InputSeam::TakeShot() {
    const bool shot = shot_;
    shot_ = false;
    return shot;
}

// Carries out one event, live or replayed. Kinds whose target gives an answer pass it on; the
// others return true even if nothing changed.
bool InputSeam::Apply(const InputEvent& e) {
    engine::Engine& engine = engine::Engine::Current();
    const Vector2 at{e.x, e.y};
    switch (e.kind) {
        case Kind::Button:
            engine::Input::SetButton(e.text, e.on);
            return true;
        case Kind::Key:
            engine::Input::SetKey(e.text, e.on);
            return true;
        case Kind::Axis:
            engine::Input::SetAxis(e.text, e.x);
            return true;
        case Kind::Screen:
            screen_ = at;
            return true;
        case Kind::PointerDown:
            // The hit test runs against the UI as it is now, with the size from the last Screen
            // event.
            return pointer_.Down(engine, screen_, at);
        case Kind::PointerMove:
            pointer_.Move(engine, screen_, at);
            return true;
        case Kind::PointerUp:
            pointer_.Up(engine, screen_, at);
            return true;
        case Kind::PointerCancel:
            pointer_.Cancel();
            return true;
        case Kind::Type:
            pointer_.Type(e.text);
            return true;
        case Kind::Backspace:
            pointer_.Backspace();
            return true;
        case Kind::EndEdit:
            pointer_.EndEdit();
            return true;
        case Kind::Pause:
            return desktop::GameLink::PauseMission();
        case Kind::Resume:
            return desktop::GameLink::ResumeMission();
        case Kind::Knob:
            MoveKnob(e.text, at);
            return true;
        case Kind::Click:
            return PressShownButton(e.text);
        case Kind::AdPress:
            return desktop::AdsOverlay().Press(at, screen_);
        case Kind::LockCursor:
            engine::Input::cursorLocked = true;
            return true;
        case Kind::Mark:
            ++marks_;
            return true;
        case Kind::Shot:
            // Only raises the flag; the picture is left to the caller of TakeShot.
            shot_ = true;
            return true;
        case Kind::Controller:
            engine::Input::SetController(e.on);
            return true;
    }
    return false;
}

}  // namespace app::replay
