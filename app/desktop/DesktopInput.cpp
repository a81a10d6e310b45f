#include "app/desktop/DesktopInput.h"

#include <SDL.h>
#include <fmt/format.h>

#include "app/desktop/GameLink.h"
#include "app/desktop/KeyMap.h"
#include "app/desktop/TouchControls.h"
#include "app/replay/InputSeam.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlWindow.h"
#include "game/player/Bindings.h"

namespace app::desktop {

using engine::Vector2;

namespace {

constexpr int kMousePointer = -1;  // fingers use their own ids
// Look units per window unit of mouse travel: 100 units turn the view about 20 degrees at the
// player's usual sensitivity.
constexpr float kLookPerMouseUnit = 0.05f;
constexpr float kWheelPerNotch = 0.1f;

float StickAxis(Sint16 v) {
    return engine::Mathf::Clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}

// A trigger pulled this far holds its key, as a button would.
constexpr float kTriggerPull = 0.1f;

const char* const kPadAxes[] = {"Joystick Move X", "Joystick Move Y", "Joystick Look X",
                                "Joystick Look Y", "Xbox Dpad X",     "Xbox Dpad Y"};

}  // namespace

DesktopInput::DesktopInput(engine::gl::GlWindow& window, replay::InputSeam& input,
                           TouchControls& touch)
    : window_(window), input_(input), touch_(touch) {
    // Fingers arrive as fingers only; a synthesised mouse would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

DesktopInput::~DesktopInput() {
    SetCapture(false);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vector2 DesktopInput::ToPixels(int x, int y) const {
    const float k = window_.PixelsPerUnit();
    return {float(x) * k, window_.DrawableSize().y - float(y) * k};
}

void DesktopInput::SetCapture(bool on) {
    if (on == captured_) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) {
        // Buttons held through the capture must not stay held once the mouse is a pointer.
        HoldKey("Mouse0", false);
        HoldKey("Mouse1", false);
    }
    mouseDelta_ = {0, 0};
}

void DesktopInput::SetTouchShown(bool shown) {
    if (touchShown_ && !shown) touch_.ReleaseAll();
    touchShown_ = shown;
    // The game says whether the mouse is the view's (it frees it at a pause and takes it back
    // at the resume); the window follows, and never holds it outside play.
    const bool capture =
        engine::Input::cursorLocked && GameLink::InPlay() && !(covered && covered());
    if (capture != captured_) SetCapture(capture);
}

bool DesktopInput::TakeStatsToggle() {
    bool t = statsToggle_;
    statsToggle_ = false;
    return t;
}

bool DesktopInput::TakeScreenshotRequest() {
    bool wanted = screenshotWanted_;
    screenshotWanted_ = false;
    return wanted;
}

void DesktopInput::Hold(std::string_view action, bool down) {
    auto it = actionHolds_.find(action);
    if (it == actionHolds_.end()) it = actionHolds_.emplace(std::string(action), 0).first;
    it->second = std::max(0, it->second + (down ? 1 : -1));
    input_.Button(action, it->second > 0);
}

void DesktopInput::HoldKey(std::string_view key, bool down, bool acts) {
    auto it = keysDown_.find(key);
    bool was = it != keysDown_.end() && it->second;
    if (was == down) return;
    keysDown_[std::string(key)] = down;
    input_.Key(key, down);
    // A release lets go of what the press took, even if the key was bound anew meanwhile.
    std::vector<std::string>& held = keyActions_[std::string(key)];
    for (const std::string& action : held) Hold(action, false);
    held.clear();
    // Under a pause or result panel the keys act on nothing behind it.
    if (!down || !acts || !GameLink::InPlay()) return;
    held = game::bindings::ActionsOf(key);
    for (const std::string& action : held) Hold(action, true);
}

void DesktopInput::ReleaseEverything() {
    for (auto& [key, down] : keysDown_)
        if (down) HoldKey(key, false);
    for (auto& [action, count] : actionHolds_) {
        count = 0;
        input_.Button(action, false);
    }
    touch_.ReleaseAll();
    pendingMove_.reset();
    input_.PointerCancel();
    mouseDelta_ = {0, 0};
}

void DesktopInput::OnFocusLost() {
    if (covered && covered()) return;  // the game already stands still under the ad
    SetCapture(false);
    ReleaseEverything();
    input_.Pause();
}

void DesktopInput::OnEscape() {
    if (input_.editing()) {
        input_.EndEdit();
        return;
    }
    if (engine::Input::keyWanted) return;  // the key itself is what the game waits for
    SetCapture(false);
    if (!input_.Pause()) input_.Resume();
}

void DesktopInput::OnKey(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    if (input_.editing() && down) {
        if (e.keysym.scancode == SDL_SCANCODE_BACKSPACE) input_.Backspace();
        if (e.keysym.scancode == SDL_SCANCODE_RETURN ||
            e.keysym.scancode == SDL_SCANCODE_KP_ENTER || e.keysym.scancode == SDL_SCANCODE_ESCAPE)
            input_.EndEdit();
        return;
    }
    std::string_view key = KeyNameOf(e.keysym.scancode);
    if (key.empty()) return;
    if (down && !e.repeat && key == "F3") statsToggle_ = true;
    if (down && !e.repeat && key == "F9") input_.Mark();
    if (down && !e.repeat && key == "F12") {
        screenshotWanted_ = true;
        input_.Shot();
    }
    if (covered && covered()) return;
    if (down && !e.repeat && key == "Escape") OnEscape();
    HoldKey(key, down);
}

void DesktopInput::FlushMove() {
    if (pendingMove_) input_.PointerMove(*pendingMove_);
    pendingMove_.reset();
}

void DesktopInput::OnMouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    std::string_view key = MouseKeyNameOf(e.button);
    // The mouse's buttons act only while it looks around; as a pointer they are still keys,
    // which the settings page binds.
    if (!key.empty()) HoldKey(key, down, captured_);
    if (captured_ || e.button != SDL_BUTTON_LEFT) return;
    const Vector2 at = ToPixels(e.x, e.y);
    FlushMove();
    if (down && pressFirst && pressFirst(at, window_.DrawableSize())) return;
    if (!down) {
        input_.PointerUp(at);
        touch_.Up(kMousePointer);
        return;
    }
    // The mouse presses the on-screen stick and buttons (over the level's images of them) and
    // the UI; a click anywhere else in the view captures it for looking, as mouse players want.
    if (touchShown_ && touch_.DownOnControl(kMousePointer, at)) return;
    if (input_.PointerDown(at)) return;
    // Only the capture comes of this click: its button was never held, so it fires nothing.
    if (GameLink::InPlay()) {
        input_.LockCursor();
        SetCapture(true);
    }
}

void DesktopInput::OnMouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    if (captured_) {
        mouseDelta_ += Vector2(float(e.xrel), float(e.yrel));
        return;
    }
    const Vector2 at = ToPixels(e.x, e.y);
    pendingMove_ = at;
    touch_.Move(kMousePointer, at);
}

void DesktopInput::OnFinger(const SDL_TouchFingerEvent& e) {
    const Vector2 screen = window_.DrawableSize();
    const Vector2 at{e.x * screen.x, (1.0f - e.y) * screen.y};
    const int id = int(e.fingerId & 0x3fffffff);
    if (e.type == SDL_FINGERMOTION) {
        pendingMove_ = at;
        touch_.Move(id, at);
        return;
    }
    FlushMove();
    if (e.type == SDL_FINGERDOWN) {
        if (pressFirst && pressFirst(at, screen)) return;
        if (touchShown_ && touch_.DownOnControl(id, at)) return;
        if (!input_.PointerDown(at) && touchShown_) touch_.DownOnLook(id, at);
    } else {
        input_.PointerUp(at);
        touch_.Up(id);
    }
}

void DesktopInput::OnController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            OnControllerPlugged(e.cdevice);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = StickAxis(e.caxis.value);
            const bool swapped = game::bindings::SticksSwapped();
            const char* move = swapped ? "Joystick Look" : "Joystick Move";
            const char* look = swapped ? "Joystick Move" : "Joystick Look";
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    input_.Axis(fmt::format("{} X", move), v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    input_.Axis(fmt::format("{} Y", move), -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    input_.Axis(fmt::format("{} X", look), v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    input_.Axis(fmt::format("{} Y", look), -v);
                    break;
                // The triggers are bound like buttons, so the player can give them other work.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    HoldKey("PadLT", v > kTriggerPull);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    HoldKey("PadRT", v > kTriggerPull);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const auto b = SDL_GameControllerButton(e.cbutton.button);
            const float dir = down ? 1.0f : 0.0f;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) input_.Axis("Xbox Dpad X", -dir);
            if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) input_.Axis("Xbox Dpad X", dir);
            if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) input_.Axis("Xbox Dpad Y", dir);
            if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) input_.Axis("Xbox Dpad Y", -dir);
            if (b == SDL_CONTROLLER_BUTTON_START && down) OnEscape();
            std::string_view key = PadKeyNameOf(b);
            if (!key.empty()) HoldKey(key, down);
            break;
        }
        default:
            break;
    }
}

void DesktopInput::OnControllerPlugged(const SDL_ControllerDeviceEvent& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameController* pad = SDL_GameControllerOpen(e.which);
        if (!pad) {
            engine::Log("Controller: cannot open device {}: {}", e.which, SDL_GetError());
            return;
        }
        const char* name = SDL_GameControllerName(pad);
        engine::Log("Controller: {} connected", name ? name : "a controller");
        input_.Controller(true);
        return;
    }
    // `which` is the instance id here.
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.which)) {
        SDL_GameControllerClose(pad);
    }
    engine::Log("Controller: disconnected");
    // What the pad held must not stay held, and its sticks fall back to the middle.
    for (const std::string& key : engine::Input::KeyNames())
        if (engine::Input::IsPadKey(key)) HoldKey(key, false);
    for (const char* axis : kPadAxes) input_.Axis(axis, 0);
    input_.Controller(SDL_NumJoysticks() > 0);
}

bool DesktopInput::Pump() {
    input_.Screen(window_.DrawableSize());
    if (captured_ && covered && covered()) {
        SetCapture(false);
        ReleaseEverything();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type != SDL_MOUSEMOTION && e.type != SDL_FINGERMOTION) FlushMove();
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                OnKey(e.key);
                break;
            case SDL_TEXTINPUT:
                if (input_.editing()) input_.Type(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                OnMouseButton(e.button);
                break;
            case SDL_MOUSEMOTION:
                OnMouseMotion(e.motion);
                break;
            case SDL_MOUSEWHEEL:
                wheel_ += float(e.wheel.y) * kWheelPerNotch;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(e.tfinger);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    OnFocusLost();
                break;
            default:
                OnController(e);
                break;
        }
    }
    FlushMove();
    return true;
}

void DesktopInput::FeedAxes() {
    // Touch look and the mouse are told apart, so each turns by its own sensitivity.
    const Vector2 touch = touch_.TakeLook();
    input_.Axis("Touch Look X", touch.x);
    input_.Axis("Touch Look Y", touch.y);
    // Screen y grows downwards; looking up is positive.
    const Vector2 look = Vector2(mouseDelta_.x, -mouseDelta_.y) * kLookPerMouseUnit;
    mouseDelta_ = {0, 0};
    input_.Axis("Mouse X", look.x);
    input_.Axis("Mouse Y", look.y);
    input_.Axis("Mouse Scroll Wheel", wheel_);
    wheel_ = 0;
}

}  // namespace app::desktop
