#include "app/desktop/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "app/ScenarioWorld.h"
#include "app/desktop/GameLink.h"
#include "app/replay/InputSeam.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/Canvas.h"

namespace app::desktop {

using engine::Vector2;

namespace {

const Vector2 kReference{1280, 720};
const Vector2 kStickCentre{160, 160};
constexpr float kStickRadius = 110;
constexpr float kKnobRadius = 45;
constexpr float kStickGrab = 1.5f;      // the stick answers a little outside its ring
constexpr float kLookAreaStart = 0.4f;  // of the screen width, from the left
// Look units per reference unit dragged: a drag across half the screen turns about 150 degrees
// at the player's usual sensitivity.
constexpr float kLookPerUnit = 0.06f;

const engine::Color kFace{0.05f, 0.07f, 0.10f, 0.35f};
const engine::Color kFaceHeld{0.95f, 0.97f, 1.0f, 0.45f};
const engine::Color kRim{1, 1, 1, 0.7f};

// The level's control image by name under `panel`, when it is shown.
engine::GameObject* Shown(engine::GameObject* panel, const std::string& name) {
    engine::Transform* t = panel ? panel->transform()->Find(name) : nullptr;
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

engine::Rect RectOf(engine::GameObject* go, Vector2 screen) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    return rt ? rt->GetScreenRect(screen) : engine::Rect{};
}

}  // namespace

// Clear of the level's own buttons (grenade, weapon panel, pause, auto-fire) at the reference
// size; fire, run and the stick stand where the level's images for them are.
replay::InputSeam& OwnDoor() {
    static replay::InputSeam door;
    return door;
}

TouchControls::TouchControls(replay::InputSeam* input)
    : input_(input ? *input : OwnDoor()),
      buttons_{{"FIRE", "Fire", {1170, 110}, 60}, {"FIRE", "Fire", {1170, 380}, 45},
               {"RUN", "Sprint", {860, 300}, 36}, {"RELOAD", "Reload", {1170, 250}, 40},
               {"JUMP", "Jump", {1050, 300}, 40}, {"CROUCH", "Crouch", {1050, 420}, 36},
               {"AIM", "Zoom", {1170, 490}, 36}} {}

Vector2 TouchControls::Place(Vector2 reference) const {
    // Right-hand controls keep their distance to the right edge on wide screens.
    const bool right = reference.x > kReference.x * 0.5f;
    float x = right ? screen_.x - (kReference.x - reference.x) * scale_ : reference.x * scale_;
    return {x, reference.y * scale_};
}

void TouchControls::Layout(Vector2 screen, engine::GameObject* panel) {
    screen_ = screen;
    // As the level's canvas scales its own controls when it is laid out on the same reference,
    // so the two stay in step; otherwise as a canvas matching width and height evenly
    // (Canvas::ScaleFactor with 0.5).
    const engine::Canvas* canvas = panel ? panel->GetComponentInParent<engine::Canvas>() : nullptr;
    scale_ = canvas && canvas->referenceResolution == kReference
                 ? canvas->ScaleFactor(screen)
                 : std::sqrt((screen.x / kReference.x) * (screen.y / kReference.y));
    placed_.clear();
    std::vector<std::string> drawnByLevel;
    for (const GameLink::SceneControl& c : GameLink::SceneControls()) {
        engine::Transform* t =
            panel && !c.action.empty() ? panel->transform()->Find(c.object) : nullptr;
        if (!t) continue;
        // The level shows some only at times (run while the stick is pushed far forward); the
        // layer does not stand in for them meanwhile.
        drawnByLevel.push_back(c.action);
        if (!t->gameObject()->activeInHierarchy()) continue;
        engine::Rect r = RectOf(t->gameObject(), screen);
        placed_.push_back({r.center(), std::min(r.width, r.height) * 0.5f, c.action, nullptr});
    }
    for (const Button& b : buttons_)
        if (std::find(drawnByLevel.begin(), drawnByLevel.end(), b.action) == drawnByLevel.end())
            placed_.push_back({Place(b.centre), b.radius * scale_, b.action, &b});
    PlaceStick(panel);
}

std::vector<engine::Rect> TouchControls::OwnButtonRects() const {
    std::vector<engine::Rect> out;
    for (const Placed& p : placed_)
        if (p.own)
            out.push_back({p.centre.x - p.radius, p.centre.y - p.radius, 2 * p.radius, 2 * p.radius});
    return out;
}

void TouchControls::PlaceStick(engine::GameObject* panel) {
    engine::GameObject* image = nullptr;
    for (const GameLink::SceneControl& c : GameLink::SceneControls())
        if (c.action.empty() && !image) image = Shown(panel, c.object);
    stickImage_ = image;
    ownStick_ = !image;
    if (image) {
        engine::Rect r = RectOf(image, screen_);
        stick_ = {r.center(), std::min(r.width, r.height) * 0.5f, "", nullptr};
    } else {
        stick_ = {Place(kStickCentre), kStickRadius * scale_, "", nullptr};
    }
}

Vector2 TouchControls::StickValue(Vector2 offset, float radius) {
    if (radius <= 0) return {0, 0};
    Vector2 v = offset / radius;
    float length = glm::length(v);
    return length > 1 ? v / length : v;
}

void TouchControls::SetStick(Vector2 at) {
    Vector2 v = StickValue(at - stick_.centre, stick_.radius);
    knob_ = v * stick_.radius;
    input_.Axis("Joystick Move X", v.x);
    input_.Axis("Joystick Move Y", v.y);
    MoveKnobImages();
}

void TouchControls::MoveKnobImages() {
    engine::GameObject* stick = stickImage_.get();
    if (!stick) return;
    // The knob images move in the canvas's units.
    auto* rt = stick->GetComponent<engine::RectTransform>();
    const float unitsPerPixel = rt && stick_.radius > 0 ? rt->sizeDelta.x / (2 * stick_.radius) : 1;
    input_.Knob(scenario::PathOf(stick), knob_ * unitsPerPixel);
}

bool TouchControls::DownOnControl(int pointer, Vector2 at) {
    if (grabs_.count(pointer)) return true;
    for (size_t i = 0; i < placed_.size(); ++i) {
        if (glm::length(at - placed_[i].centre) > placed_[i].radius) continue;
        grabs_[pointer] = {Kind::Button, i, at};
        input_.Button(placed_[i].action, true);
        return true;
    }
    if (glm::length(at - stick_.centre) <= stick_.radius * kStickGrab) {
        grabs_[pointer] = {Kind::Stick, 0, at};
        SetStick(at);
        return true;
    }
    return false;
}

bool TouchControls::DownOnLook(int pointer, Vector2 at) {
    if (grabs_.count(pointer) || at.x < screen_.x * kLookAreaStart) return false;
    grabs_[pointer] = {Kind::Look, 0, at};
    return true;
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
        input_.Axis("Joystick Move X", 0);
        input_.Axis("Joystick Move Y", 0);
        MoveKnobImages();
    }
    if (g.kind == Kind::Button && g.control < placed_.size()) {
        // Two buttons may share an action: it stays held while either is.
        const std::string& action = placed_[g.control].action;
        bool still = false;
        for (auto& [id, other] : grabs_)
            still |= other.kind == Kind::Button && placed_[other.control].action == action;
        if (!still) input_.Button(action, false);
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
    if (ownStick_) {
        p.Disc(stick_.centre, stick_.radius, kFace);
        p.Disc(stick_.centre, stick_.radius, kRim, 3 * scale_);
        p.Disc(stick_.centre + knob_, kKnobRadius * scale_, {1, 1, 1, 0.55f});
    }
    for (size_t i = 0; i < placed_.size(); ++i) {
        const Placed& b = placed_[i];
        if (!b.own) continue;
        bool held = false;
        for (auto& [id, g] : grabs_) held |= g.kind == Kind::Button && g.control == i;
        p.Disc(b.centre, b.radius, held ? kFaceHeld : kFace);
        p.Disc(b.centre, b.radius, kRim, 3 * scale_);
        engine::gl::TextBox box{
            {b.centre.x - b.radius, b.centre.y - b.radius, 2 * b.radius, 2 * b.radius},
            engine::TextAnchor::MiddleCenter,
            scale_};
        engine::TextStyle style{{1, 1, 1, 0.95f}, b.own->radius > 50 ? 22 : 15, true, false};
        p.Glyphs(engine::gl::LayoutText({engine::TextRun{b.own->label, style}}, box, p.fonts()));
    }
}

}  // namespace app::desktop
