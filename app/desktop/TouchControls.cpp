#include "app/desktop/TouchControls.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/gl/UiPainter.h"

namespace app::desktop {

using engine::Vector2;

namespace {

const Vector2 kReference{1280, 720};
const Vector2 kStickCentre{190, 190};
constexpr float kStickRadius = 105;
constexpr float kKnobRadius = 46;
constexpr float kStickGrab = 1.6f;      // the stick answers a little outside its ring
constexpr float kLookAreaStart = 0.4f;  // of the screen width, from the left
// Look units per reference unit dragged: a drag across half the screen turns about 150 degrees
// at the player's usual sensitivity.
constexpr float kLookPerUnit = 0.06f;

const engine::Color kFace{0.05f, 0.07f, 0.10f, 0.35f};
const engine::Color kFaceHeld{0.95f, 0.97f, 1.0f, 0.45f};
const engine::Color kRim{1, 1, 1, 0.7f};

}  // namespace

TouchControls::TouchControls()
    : buttons_{{"FIRE", "Fire", {1180, 320}, 62},     {"FIRE", "Fire", {110, 420}, 46},
               {"RELOAD", "Reload", {1060, 330}, 40}, {"JUMP", "Jump", {1200, 160}, 44},
               {"CROUCH", "Crouch", {1200, 60}, 40},  {"AIM", "Zoom", {1180, 460}, 40},
               {"RUN", "Sprint", {330, 330}, 36}} {}

void TouchControls::Layout(Vector2 screen) {
    screen_ = screen;
    // As a canvas matching width and height evenly (Canvas::ScaleFactor with 0.5).
    scale_ = std::sqrt((screen.x / kReference.x) * (screen.y / kReference.y));
}

Vector2 TouchControls::Place(Vector2 reference) const {
    // Right-hand controls keep their distance to the right edge on wide screens.
    const bool right = reference.x > kReference.x * 0.5f;
    float x = right ? screen_.x - (kReference.x - reference.x) * scale_ : reference.x * scale_;
    return {x, reference.y * scale_};
}

Vector2 TouchControls::StickValue(Vector2 offset, float radius) {
    if (radius <= 0) return {0, 0};
    Vector2 v = offset / radius;
    float length = glm::length(v);
    return length > 1 ? v / length : v;
}

void TouchControls::SetStick(Vector2 at) {
    const float radius = kStickRadius * scale_;
    Vector2 offset = at - Place(kStickCentre);
    Vector2 v = StickValue(offset, radius);
    knob_ = v * radius;
    engine::Input::SetAxis("Joystick Move X", v.x);
    engine::Input::SetAxis("Joystick Move Y", v.y);
}

bool TouchControls::Down(int pointer, Vector2 at, bool lookArea) {
    if (grabs_.count(pointer)) return true;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        if (glm::length(at - Place(b.centre)) <= b.radius * scale_) {
            grabs_[pointer] = {Kind::Button, i, at};
            engine::Input::SetButton(b.action, true);
            return true;
        }
    }
    if (glm::length(at - Place(kStickCentre)) <= kStickRadius * kStickGrab * scale_) {
        grabs_[pointer] = {Kind::Stick, 0, at};
        SetStick(at);
        return true;
    }
    if (lookArea && at.x >= screen_.x * kLookAreaStart) {
        grabs_[pointer] = {Kind::Look, 0, at};
        return true;
    }
    return false;
}

void TouchControls::Move(int pointer, Vector2 at) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    Grab& g = it->second;
    if (g.kind == Kind::Stick) SetStick(at);
    if (g.kind == Kind::Look && scale_ > 0) look_ += (at - g.last) / scale_ * kLookPerUnit;
    g.last = at;
}

void TouchControls::Up(int pointer) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    const Grab g = it->second;
    grabs_.erase(it);
    if (g.kind == Kind::Stick) {
        knob_ = {0, 0};
        engine::Input::SetAxis("Joystick Move X", 0);
        engine::Input::SetAxis("Joystick Move Y", 0);
    }
    if (g.kind == Kind::Button) {
        // Two buttons may share an action: it stays held while either is.
        const std::string& action = buttons_[g.button].action;
        bool still = false;
        for (auto& [id, other] : grabs_)
            still |= other.kind == Kind::Button && buttons_[other.button].action == action;
        if (!still) engine::Input::SetButton(action, false);
    }
}

void TouchControls::ReleaseAll() {
    while (!grabs_.empty()) Up(grabs_.begin()->first);
    look_ = {0, 0};
}

Vector2 TouchControls::TakeLook() {
    Vector2 v = look_;
    look_ = {0, 0};
    return v;
}

void TouchControls::Draw(engine::gl::UiPainter& p) const {
    const Vector2 stick = Place(kStickCentre);
    p.Disc(stick, kStickRadius * scale_, kFace);
    p.Disc(stick, kStickRadius * scale_, kRim, 3 * scale_);
    p.Disc(stick + knob_, kKnobRadius * scale_, {1, 1, 1, 0.55f});
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        bool held = false;
        for (auto& [id, g] : grabs_) held |= g.kind == Kind::Button && g.button == i;
        const Vector2 c = Place(b.centre);
        const float r = b.radius * scale_;
        p.Disc(c, r, held ? kFaceHeld : kFace);
        p.Disc(c, r, kRim, 3 * scale_);
        engine::gl::TextBox box{
            {c.x - r, c.y - r, 2 * r, 2 * r}, engine::TextAnchor::MiddleCenter, scale_};
        engine::TextStyle style{{1, 1, 1, 0.95f}, b.radius > 50 ? 22 : 15, true, false};
        p.Glyphs(engine::gl::LayoutText({engine::TextRun{b.label, style}}, box, p.fonts()));
    }
}

}  // namespace app::desktop
