#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A button or a key: what the feeders say now, and what the current frame saw.
struct Control {
    bool held = false;
    bool pressed = false;  // went down since the frame began, though it may be up again
    bool frameHeld = false;
    bool down = false;
    bool up = false;
};

// The smoothed value is kept as it stood at `since` (unscaled seconds) and worked out for the
// moment of the query, so it does not depend on how often, or whether, anyone reads it.
struct Axis {
    float raw = 0;
    float frameRaw = 0;
    float smooth = 0;
    float since = 0;
};

struct State {
    std::map<std::string, Control, std::less<>> buttons;
    std::map<std::string, Control, std::less<>> keys;
    std::map<std::string, Axis, std::less<>> axes;
    bool padConnected = false;
    bool padLast = false;  // the last key that went down was the controller's
};

State& S() {
    static State state;
    return state;
}

template <typename T>
const T* Find(const std::map<std::string, T, std::less<>>& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

template <typename T>
T& Entry(std::map<std::string, T, std::less<>>& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), T{}).first;
    return it->second;
}

bool Read(const std::map<std::string, Control, std::less<>>& map, std::string_view name,
          bool Control::*what) {
    const Control* c = Find(map, name);
    return c && c->*what;
}

float Advance(float value, float target, float maxDelta) {
    if (value * target < 0) value = 0;
    return Mathf::MoveTowards(value, target, maxDelta);
}

float SmoothNow(const Axis& a) {
    float elapsed = std::max(0.0f, Time::unscaledTime - a.since);
    return Advance(a.smooth, a.frameRaw, Input::axisSensitivity * elapsed);
}

// A tap that went down and up between two frames (a quick click on a slow frame) still
// counts as held for one frame, so it is neither lost nor a press without a release.
void Latch(Control& c) {
    const bool held = c.held || c.pressed;
    c.down = held && !c.frameHeld;
    c.up = !held && c.frameHeld;
    c.frameHeld = held;
    c.pressed = false;
}

void Feed(Control& c, bool held) {
    if (held && !c.held) c.pressed = true;
    c.held = held;
}

const std::array<std::string_view, 16> kNamedKeys = {
    "Escape",    "Space",      "Return",      "Tab",          "Backspace", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",   "RightAlt",
    "UpArrow",   "DownArrow",  "LeftArrow",   "RightArrow"};
// A controller's buttons, triggers and stick presses, named as on its face.
const std::array<std::string_view, 12> kPadKeys = {"PadA",  "PadB",  "PadX",  "PadY",
                                                   "PadLB", "PadRB", "PadLT", "PadRT",
                                                   "PadL3", "PadR3", "PadBack", "PadStart"};

bool KnownKey(std::string_view key) {
    for (std::string_view n : kNamedKeys)
        if (key == n) return true;
    for (std::string_view n : kPadKeys)
        if (key == n) return true;
    auto digitsIn = [&](std::string_view prefix, int lo, int hi) {
        if (key.substr(0, prefix.size()) != prefix || key.size() == prefix.size()) return false;
        std::string_view rest = key.substr(prefix.size());
        if (rest.size() > 2 || (rest.size() == 2 && rest[0] == '0')) return false;
        int n = 0;
        for (char c : rest) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= lo && n <= hi;
    };
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return true;
    return digitsIn("Alpha", 0, 9) || digitsIn("F", 1, 12) || digitsIn("Mouse", 0, 2);
}

}  // namespace

bool Input::GetButton(std::string_view action) {
    return Read(S().buttons, action, &Control::frameHeld);
}
bool Input::GetButtonDown(std::string_view action) {
    return Read(S().buttons, action, &Control::down);
}
bool Input::GetButtonUp(std::string_view action) {
    return Read(S().buttons, action, &Control::up);
}
bool Input::GetKey(std::string_view key) {
    return Read(S().keys, key, &Control::frameHeld);
}
bool Input::GetKeyDown(std::string_view key) {
    return Read(S().keys, key, &Control::down);
}
bool Input::GetKeyUp(std::string_view key) {
    return Read(S().keys, key, &Control::up);
}

float Input::GetAxis(std::string_view axis) {
    const Axis* a = Find(S().axes, axis);
    return a ? SmoothNow(*a) : 0.0f;
}

float Input::GetAxisRaw(std::string_view axis) {
    const Axis* a = Find(S().axes, axis);
    return a ? a->frameRaw : 0.0f;
}

void Input::SetButton(std::string_view action, bool held) {
    Feed(Entry(S().buttons, action), held);
}

void Input::SetAxis(std::string_view axis, float value) {
    if (!std::isfinite(value)) {
        Log("Input: axis '{}' refused the value {}; it must be a finite number", axis, value);
        return;
    }
    Entry(S().axes, axis).raw = value;
}

void Input::SetKey(std::string_view key, bool held) {
    if (!KnownKey(key)) {
        Log("Input: there is no key named '{}'", key);
        return;
    }
    Feed(Entry(S().keys, key), held);
    if (held) S().padLast = Input::IsPadKey(key);
}

void Input::SetController(bool connected) {
    S().padConnected = connected;
    S().padLast = connected;
}

bool Input::PadInUse() {
    return S().padConnected && S().padLast;
}

bool Input::IsKeyName(std::string_view key) {
    return KnownKey(key);
}

bool Input::IsPadKey(std::string_view key) {
    return std::find(kPadKeys.begin(), kPadKeys.end(), key) != kPadKeys.end();
}

const std::vector<std::string>& Input::KeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (char c = 'A'; c <= 'Z'; ++c) out.push_back(std::string(1, c));
        auto numbered = [&](std::string_view prefix, int lo, int hi) {
            for (int i = lo; i <= hi; ++i) out.push_back(fmt::format("{}{}", prefix, i));
        };
        numbered("Alpha", 0, 9);
        numbered("F", 1, 12);
        numbered("Mouse", 0, 2);
        for (std::string_view n : kNamedKeys) out.emplace_back(n);
        for (std::string_view n : kPadKeys) out.emplace_back(n);
        return out;
    }();
    return names;
}

void Input::BeginFrame() {
    State& s = S();
    for (auto& [name, c] : s.buttons) Latch(c);
    for (auto& [name, c] : s.keys) Latch(c);
    // Time has not advanced yet: the value is brought up to this moment under the old target
    // before the new raw value takes over.
    for (auto& [name, a] : s.axes) {
        a.smooth = SmoothNow(a);
        a.since = Time::unscaledTime;
        a.frameRaw = a.raw;
    }
}

void Input::Reset() {
    S() = State{};
    cursorLocked = false;
    keyWanted = false;
}

void Input::Attach(Engine& engine) {
    Reset();
    engine.hooks.frameBegin.push_back(&Input::BeginFrame);
    engine.hooks.runEnded.push_back(&Input::Reset);
}

}  // namespace engine
