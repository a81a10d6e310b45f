#include "game/player/TouchLayout.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "game/settings/Settings.h"

namespace game::touch {

using engine::Vector2;

namespace {

constexpr float kHalfWidth = 480;  // half a 4:3 screen at the reference height
constexpr float kHeight = 720;

constexpr float kFar = 2 * kHeight;  // an offset past any screen, before the layout's own bounds

// The stored values are settings like the settings page's own: read bounded, logged once when
// wrong, set right when the game starts.
const settings::Setting& Field(std::string_view name, std::string_view field) {
    const bool size = field == "size";
    return settings::Keyed(fmt::format("opt.touch.{}.{}", name, field),
                           {{}, {}, settings::Kind::Number, size ? 1.0f : 0.0f,
                            size ? kMinSize : -kFar, size ? kMaxSize : kFar, 0.01f});
}
const settings::Setting& OpacitySetting() {
    return settings::Keyed("opt.touch.opacity", {{}, {}, settings::Kind::Number, 1, kMinOpacity,
                                                 kMaxOpacity, 0.01f});
}
const settings::Setting& SwapSetting() {
    return settings::Keyed("opt.touch.swap", settings::Switch({}, {}, false));
}

// The range of a centre along one axis: from half the control's extent off its own edge to
// `room` minus that, measured away from the corner it keeps to.
std::pair<float, float> Range(float anchor, float extent, float room) {
    const float lo = extent * 0.5f, hi = std::max(lo, room - extent * 0.5f);
    return anchor > 0.5f ? std::pair{-hi, -lo} : std::pair{lo, hi};
}

Vector2 Size(const Control& c) {
    return c.size * SizeOf(c.name);
}

Vector2 Bound(const Control& c, Vector2 centre) {
    const Vector2 size = Size(c);
    const auto [xLo, xHi] = Range(c.anchor.x, size.x, kHalfWidth);
    const auto [yLo, yHi] = Range(c.anchor.y, size.y, kHeight);
    return {engine::Mathf::Clamp(centre.x, xLo, xHi), engine::Mathf::Clamp(centre.y, yLo, yHi)};
}

// The centre with its stored offset, unmirrored, kept in bounds.
Vector2 Position(const Control& c, bool complain) {
    const Vector2 p = c.position + Vector2(settings::Value(Field(c.name, "x")),
                                           settings::Value(Field(c.name, "y")));
    const Vector2 bounded = Bound(c, p);
    if (complain && glm::length(bounded - p) > 0.5f)
        engine::LogOnce("Controls: {} was stored off its part of the screen; it stands at its edge",
                        c.name);
    return bounded;
}

}  // namespace

const std::vector<Control>& Controls() {
    // As the level's controls panel authors them; ControlsLayout logs a control that differs.
    static const std::vector<Control> controls = {
        {"MoveStick", "MOVE", "", {0, 0}, {160, 160}, {220, 220}, true},
        {"FireButton1", "FIRE", "Fire", {1, 0}, {-110, 110}, {120, 120}, true},
        {"FireButton2", "FIRE", "Fire", {1, 0}, {-110, 380}, {90, 90}, true},
        {"RunButton", "RUN", "Sprint", {1, 0}, {-420, 300}, {96, 48}, true},
        {"ReloadButton", "RELOAD", "Reload", {1, 0}, {-110, 250}, {80, 80}, false},
        {"JumpButton", "JUMP", "Jump", {1, 0}, {-230, 300}, {80, 80}, false},
        {"CrouchButton", "CROUCH", "Crouch", {1, 0}, {-230, 420}, {72, 72}, false},
        {"AimButton", "AIM", "Zoom", {1, 0}, {-110, 490}, {72, 72}, false},
        {"GrenadeButton", "GRENADE", "", {1, 0}, {-240, 180}, {80, 80}, true},
        {"WeaponButton", "GUN", "", {1, 0}, {-320, 60}, {90, 64}, true},
        {"AutofireOn", "AUTO", "", {1, 0}, {-330, 180}, {90, 56}, true, "AutofireOff"},
        {"PauseButton", "PAUSE", "", {1, 1}, {-40, -90}, {64, 64}, true},
    };
    return controls;
}

const Control* Find(std::string_view name) {
    for (const Control& c : Controls())
        if (c.name == name) return &c;
    return nullptr;
}

float SizeOf(std::string_view name) {
    return settings::Value(Field(name, "size"));
}

float Opacity() {
    return settings::Value(OpacitySetting());
}

bool Swapped() {
    return settings::On(SwapSetting());
}

void AddSettings() {
    for (const Control& c : Controls())
        for (const char* field : {"x", "y", "size"}) Field(c.name, field);
    OpacitySetting();
    SwapSetting();
}

Placement Place(const Control& c) {
    Placement p{c.anchor, Position(c, true), Size(c)};
    if (Swapped()) {
        p.anchor.x = 1 - p.anchor.x;
        p.position.x = -p.position.x;
    }
    return p;
}

void Move(std::string_view name, Vector2 delta) {
    const Control* c = Find(name);
    if (!c) {
        engine::Log("Controls: there is no on-screen control named {}", name);
        return;
    }
    if (Swapped()) delta.x = -delta.x;
    // Bounded first, so a drag past the edge leaves the control at the edge.
    const Vector2 offset = Bound(*c, Position(*c, false) + delta) - c->position;
    settings::Set(Field(name, "x"), offset.x);
    settings::Set(Field(name, "y"), offset.y);
}

void SetSize(std::string_view name, float size) {
    if (!Find(name)) return;
    settings::Set(Field(name, "size"), size);
    Move(name, {0, 0});  // a grown control may have to step in from the edge
}

void SetOpacity(float opacity) {
    settings::Set(OpacitySetting(), opacity);
}

void SetSwapped(bool swapped) {
    settings::Set(SwapSetting(), swapped ? 1 : 0);
}

void Reset() {
    for (const Control& c : Controls())
        for (const char* field : {"x", "y", "size"}) settings::Reset(Field(c.name, field));
    settings::Reset(OpacitySetting());
    settings::Reset(SwapSetting());
}

std::string Signature() {
    std::string s = fmt::format("{} {}", Opacity(), Swapped());
    for (const Control& c : Controls()) {
        const Placement p = Place(c);
        s += fmt::format(" {} {} {} {}", p.position.x, p.position.y, p.size.x, p.anchor.x);
    }
    return s;
}

}  // namespace game::touch
