#include "app/desktop/DesktopInput.h"

#include <SDL.h>

#include "app/desktop/GameLink.h"
#include "app/desktop/KeyMap.h"
#include "app/desktop/TouchControls.h"
#include "app/desktop/UiPointer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlWindow.h"

namespace app::desktop {

using engine::Input;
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

std::string_view ControllerAction(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Jump";
        case SDL_CONTROLLER_BUTTON_B:
            return "Crouch";
        case SDL_CONTROLLER_BUTTON_X:
            return "Reload";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Select Next Weapon";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "Throw Grenade";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "Melee Attack";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "Sprint";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "Use";
        case SDL_CONTROLLER_BUTTON_START:
            return "Pause";
        default:
            return {};
    }
}

}  // namespace

DesktopInput::DesktopInput(engine::gl::GlWindow& window, UiPointer& ui, TouchControls& touch)
    : window_(window), ui_(ui), touch_(touch) {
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
    const bool capture = Input::cursorLocked && GameLink::InPlay() && !(covered && covered());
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
    Input::SetButton(action, it->second > 0);
}

void DesktopInput::HoldKey(std::string_view key, bool down) {
    auto it = keysDown_.find(key);
    bool was = it != keysDown_.end() && it->second;
    if (was == down) return;
    keysDown_[std::string(key)] = down;
    Input::SetKey(key, down);
    // Under a pause or result panel the keys act on nothing behind it; releases always count.
    if (down && !GameLink::InPlay()) return;
    for (std::string_view action : ActionsOf(key)) Hold(action, down);
}

void DesktopInput::ReleaseEverything() {
    for (auto& [key, down] : keysDown_)
        if (down) HoldKey(key, false);
    for (auto& [action, count] : actionHolds_) {
        count = 0;
        Input::SetButton(action, false);
    }
    touch_.ReleaseAll();
    ui_.Cancel();
    mouseDelta_ = {0, 0};
}

void DesktopInput::OnFocusLost() {
    if (covered && covered()) return;  // the game already stands still under the ad
    SetCapture(false);
    ReleaseEverything();
    GameLink::PauseMission();
}

void DesktopInput::OnEscape() {
    if (ui_.editing()) {
        ui_.EndEdit();
        return;
    }
    SetCapture(false);
    if (!GameLink::PauseMission()) GameLink::ResumeMission();
}

void DesktopInput::OnKey(engine::Engine&, const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    if (ui_.editing() && down) {
        if (e.keysym.scancode == SDL_SCANCODE_BACKSPACE) ui_.Backspace();
        if (e.keysym.scancode == SDL_SCANCODE_RETURN ||
            e.keysym.scancode == SDL_SCANCODE_KP_ENTER || e.keysym.scancode == SDL_SCANCODE_ESCAPE)
            ui_.EndEdit();
        return;
    }
    std::string_view key = KeyNameOf(e.keysym.scancode);
    if (key.empty()) return;
    if (down && !e.repeat && key == "F3") statsToggle_ = true;
    if (down && !e.repeat && key == "F12") screenshotWanted_ = true;
    if (covered && covered()) return;
    if (down && !e.repeat && key == "Escape") OnEscape();
    HoldKey(key, down);
}

void DesktopInput::OnMouseButton(engine::Engine& engine, const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    std::string_view key = MouseKeyNameOf(e.button);
    if (captured_) {
        if (!key.empty()) HoldKey(key, down);
        return;
    }
    if (e.button != SDL_BUTTON_LEFT) return;
    const Vector2 at = ToPixels(e.x, e.y), screen = window_.DrawableSize();
    if (down && pressFirst && pressFirst(at, screen)) return;
    if (!down) {
        ui_.Up(engine, screen, at);
        touch_.Up(kMousePointer);
        return;
    }
    // The mouse presses the on-screen stick and buttons (over the level's images of them) and
    // the UI; a click anywhere else in the view captures it for looking, as mouse players want.
    if (touchShown_ && touch_.DownOnControl(kMousePointer, at)) return;
    if (ui_.Down(engine, screen, at)) return;
    // Only the capture comes of this click: its button was never held, so it fires nothing.
    if (GameLink::InPlay()) {
        Input::cursorLocked = true;
        SetCapture(true);
    }
}

void DesktopInput::OnMouseMotion(engine::Engine& engine, const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    if (captured_) {
        mouseDelta_ += Vector2(float(e.xrel), float(e.yrel));
        return;
    }
    const Vector2 at = ToPixels(e.x, e.y);
    ui_.Move(engine, window_.DrawableSize(), at);
    touch_.Move(kMousePointer, at);
}

void DesktopInput::OnFinger(engine::Engine& engine, const SDL_TouchFingerEvent& e) {
    const Vector2 screen = window_.DrawableSize();
    const Vector2 at{e.x * screen.x, (1.0f - e.y) * screen.y};
    const int id = int(e.fingerId & 0x3fffffff);
    if (e.type == SDL_FINGERDOWN) {
        if (pressFirst && pressFirst(at, screen)) return;
        if (touchShown_ && touch_.DownOnControl(id, at)) return;
        if (!ui_.Down(engine, screen, at) && touchShown_) touch_.DownOnLook(id, at);
    } else if (e.type == SDL_FINGERMOTION) {
        ui_.Move(engine, screen, at);
        touch_.Move(id, at);
    } else {
        ui_.Up(engine, screen, at);
        touch_.Up(id);
    }
}

void DesktopInput::OnController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = StickAxis(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    Input::SetAxis("Joystick Move X", v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    Input::SetAxis("Joystick Move Y", -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    Input::SetAxis("Joystick Look X", v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    Input::SetAxis("Joystick Look Y", -v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    Input::SetAxis("Xbox L Trigger", v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Input::SetAxis("Xbox R Trigger", v);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const Uint8 b = e.cbutton.button;
            const float dir = down ? 1.0f : 0.0f;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) Input::SetAxis("Xbox Dpad X", -dir);
            if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) Input::SetAxis("Xbox Dpad X", dir);
            if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) Input::SetAxis("Xbox Dpad Y", dir);
            if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) Input::SetAxis("Xbox Dpad Y", -dir);
            if (b == SDL_CONTROLLER_BUTTON_START && down) OnEscape();
            std::string_view action = ControllerAction(b);
            if (!action.empty()) Hold(action, down);
            break;
        }
        default:
            break;
    }
}

bool DesktopInput::Pump(engine::Engine& engine) {
    if (captured_ && covered && covered()) {
        SetCapture(false);
        ReleaseEverything();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                OnKey(engine, e.key);
                break;
            case SDL_TEXTINPUT:
                if (ui_.editing()) ui_.Type(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                OnMouseButton(engine, e.button);
                break;
            case SDL_MOUSEMOTION:
                OnMouseMotion(engine, e.motion);
                break;
            case SDL_MOUSEWHEEL:
                wheel_ += float(e.wheel.y) * kWheelPerNotch;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(engine, e.tfinger);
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
    return true;
}

void DesktopInput::FeedAxes() {
    Vector2 look = touch_.TakeLook();
    // Screen y grows downwards; looking up is positive.
    look += Vector2(mouseDelta_.x, -mouseDelta_.y) * kLookPerMouseUnit;
    mouseDelta_ = {0, 0};
    Input::SetAxis("Mouse X", look.x);
    Input::SetAxis("Mouse Y", look.y);
    Input::SetAxis("Mouse Scroll Wheel", wheel_);
    wheel_ = 0;
}

}  // namespace app::desktop
