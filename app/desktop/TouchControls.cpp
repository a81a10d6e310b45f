/*
 * Turns presses and drags into stick, button and look input, and draws the controls that the level
 * does not supply itself. Layout works out scale, button discs and stick for one screen size, and
 * hit tests, drags and drawing all read that result, so it has to run first and again when the
 * screen or panel changes. A press is recorded as a grab under its pointer id, later moves and the
 * release are looked up by that id, and several fingers can therefore act at once. Stick and
 * buttons go straight to the input door, while look travel adds up until TakeLook collects it.
 */
#include "app/desktop/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "app/ScenarioWorld.h"
#include "app/replay/InputSeam.h"
#include "engine/input/Input.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/render/gl/UiPass.h"
#include "engine/ui/Canvas.h"
#include "game/player/Bindings.h"

namespace app::desktop {

using engine::Vector2;

namespace {

// Serves twice: a level canvas is followed only if it was laid out on exactly this size, and
// otherwise the scale is measured against it.
const Vector2 kReference{1280, 720};
constexpr float kKnobRadius = 45;
constexpr float kStickGrab = 1.5f;      // the stick answers a little outside its ring
constexpr float kLookAreaStart = 0.4f;  // of the screen width, from the stick's side
constexpr std::string_view kStick = "MoveStick";
// Look units per reference unit dragged: a drag across half the screen turns about 150 degrees
// at the player's usual sensitivity.
constexpr float kLookPerUnit = 0.06f;

// The alpha values here are for full opacity; Faded multiplies them by the player's setting when
// drawing.
const engine::Color kFace{0.05f, 0.07f, 0.10f, 0.35f};
const engine::Color kFaceHeld{0.95f, 0.97f, 1.0f, 0.45f};
const engine::Color kRim{1, 1, 1, 0.7f};
const engine::Color kKnob{1, 1, 1, 0.55f};
const engine::Color kLabel{1, 1, 1, 0.95f};
const engine::Color kPrompt{1.0f, 0.85f, 0.45f, 0.9f};
const engine::Color kOutline{0, 0, 0, 0.45f};  // round the rim, so it reads on snow and sand
constexpr int kSmallestLabel = 8;              // canvas units

// A button's name at its size, in canvas units, before it shrinks to fit.
int FontOf(const game::touch::Control& c) {
    // A control wider than 100 units starts from 22, others from 15. A small one at size factor
    // 1.2 gets 15 * 1.2 = 18.
    return int(std::lround((c.size.x > 100 ? 22 : 15) * game::touch::SizeOf(c.name)));
}

engine::Color Faded(engine::Color c, float opacity) {
    c.a *= opacity;
    return c;
}

// A control's label laid out on one line inside `box`: a word too long for the control at its
// size is drawn smaller rather than broken in two.
std::vector<engine::gl::PlacedGlyph> OneLine(const std::string& label, engine::TextStyle style,
                                             const engine::gl::TextBox& box,
                                             engine::gl::GlyphMetrics& fonts) {
    // Tries one size less each round: 15, 14, 13 and so on. At kSmallestLabel it returns whatever
    // came out, even if still broken, which is what ends the loop for a very long word.
    for (;; --style.size) {
        auto glyphs = engine::gl::LayoutText({engine::TextRun{label, style}}, box, fonts);
        // Glyphs on one line share a baseline, so a differing one means the text wrapped. An empty
        // label counts as one line, and front() is then never reached.
        const bool one = std::all_of(glyphs.begin(), glyphs.end(), [&](const auto& g) {
            return g.baseline == glyphs.front().baseline;
        });
        if (one || style.size <= kSmallestLabel) return glyphs;
    }
}

// The level's control image by name under `panel`, when it is shown.
engine::GameObject* Shown(engine::GameObject* panel, const std::string& name) {
    // A hidden parent hides the control too, hence activeInHierarchy. No panel, no such child and
    // a hidden child all give null.
    engine::Transform* t = panel ? panel->transform()->Find(name) : nullptr;
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

engine::Rect RectOf(engine::GameObject* go, Vector2 screen) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    return rt ? rt->GetScreenRect(screen) : engine::Rect{};
}

}  // namespace

// Shared by all controls built without a door of their own. Being a function static, it is made on
// first use and outlives them.
replay::InputSeam& OwnDoor() {
    static replay::InputSeam door;
    return door;
}

// The reference is kept but not owned, so a door passed in must outlive this object.
TouchControls::TouchControls(replay::InputSeam* input) : input_(input ? *input : OwnDoor()) {}

// The anchor is a fraction of the screen and the position is in reference units. On 1920 x 1080 at
// scale 1.5, anchor (1, 0) with position (-100, 100) lands at (1770, 150).
Vector2 TouchControls::Place(const game::touch::Placement& p) const {
    return {p.anchor.x * screen_.x + p.position.x * scale_,
            p.anchor.y * screen_.y + p.position.y * scale_};
}

void TouchControls::Layout(Vector2 screen, engine::GameObject* panel) {
    // Set before anything is placed, because Place and PlaceStick read screen_ and scale_ rather
    // than taking them as arguments.
    screen_ = screen;
    // As the level's canvas scales its own controls when it is laid out on the same reference,
    // so the two stay in step; otherwise as a canvas matching width and height evenly
    // (Canvas::ScaleFactor with 0.5).
    const engine::Canvas* canvas = panel ? panel->GetComponentInParent<engine::Canvas>() : nullptr;
    // The fallback is a geometric mean: 1920 x 1080 gives sqrt(1.5 * 1.5) = 1.5, and 2560 x 720
    // gives sqrt(2 * 1), about 1.41.
    scale_ = canvas && canvas->referenceResolution == kReference
                 ? canvas->ScaleFactor(screen)
                 : std::sqrt((screen.x / kReference.x) * (screen.y / kReference.y));
    // Grabs survive this rebuild. Each carries a copy of its action, so a release still lets go of
    // the right one.
    placed_.clear();
    opacity_ = game::touch::Opacity();
    swapped_ = game::touch::Swapped();
    std::vector<std::string_view> drawnByLevel;
    for (const game::touch::Control& c : game::touch::Controls()) {
        engine::Transform* t = panel && c.level && !c.action.empty()
                                   ? panel->transform()->Find(std::string(c.name))
                                   : nullptr;
        if (!t) continue;
        // The level shows some only at times (run while the stick is pushed far forward); the
        // layer does not stand in for them meanwhile.
        drawnByLevel.push_back(c.action);
        if (!t->gameObject()->activeInHierarchy()) continue;
        engine::Rect r = RectOf(t->gameObject(), screen);
        // Half the shorter side makes a disc that stays inside the image: 120 x 90 gives radius
        // 45. The null last field marks a button the level draws, which takes presses here but is
        // skipped when painting.
        placed_.push_back(
            {r.center(), std::min(r.width, r.height) * 0.5f, std::string(c.action), nullptr});
    }
    // A second pass, because the level's whole list of actions must be known first. The match is
    // by action, not name, so one level button keeps out each of the layer's controls for the same
    // action.
    for (const game::touch::Control& c : game::touch::Controls()) {
        if (c.action.empty() ||
            std::find(drawnByLevel.begin(), drawnByLevel.end(), c.action) != drawnByLevel.end())
            continue;
        const game::touch::Placement p = game::touch::Place(c);
        placed_.push_back(
            {Place(p), std::min(p.size.x, p.size.y) * 0.5f * scale_, std::string(c.action), &c});
    }
    PlaceStick(panel);
}

std::vector<engine::Rect> TouchControls::OwnButtonRects() const {
    std::vector<engine::Rect> out;
    for (const Placed& p : placed_)
        if (p.own)
            out.push_back(
                {p.centre.x - p.radius, p.centre.y - p.radius, 2 * p.radius, 2 * p.radius});
    return out;
}

// The level's stick image wins while it is shown; otherwise the layer's own stick is placed and
// ownStick_ tells Draw to paint it.
void TouchControls::PlaceStick(engine::GameObject* panel) {
    const game::touch::Control* stick = game::touch::Find(kStick);
    engine::GameObject* image = Shown(panel, std::string(kStick));
    stickImage_ = image;
    ownStick_ = !image;
    if (image) {
        engine::Rect r = RectOf(image, screen_);
        stick_ = {r.center(), std::min(r.width, r.height) * 0.5f, "", nullptr};
    } else if (stick) {
        const game::touch::Placement p = game::touch::Place(*stick);
        stick_ = {Place(p), p.size.x * 0.5f * scale_, "", nullptr};
    }
}

// Inside the ring the value is proportional, outside it is cut to length 1 with its direction
// kept. With radius 100, (30, 40) gives (0.3, 0.4) and (300, 400) gives (0.6, 0.8).
Vector2 TouchControls::StickValue(Vector2 offset, float radius) {
    if (radius <= 0) return {0, 0};
    Vector2 v = offset / radius;
    float length = glm::length(v);
    return length > 1 ? v / length : v;
}

void TouchControls::SetStick(Vector2 at) {
    Vector2 v = StickValue(at - stick_.centre, stick_.radius);
    // Taken from the limited value, so the knob stops at the ring however far the finger goes.
    // MoveKnobImages reads it, so it is set first.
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
    // With an image 200 units wide and a radius of 150 pixels this is 200 / 300, so a knob 150
    // pixels out moves 100 units. The radius test avoids a division by zero.
    const float unitsPerPixel = rt && stick_.radius > 0 ? rt->sizeDelta.x / (2 * stick_.radius) : 1;
    input_.Knob(scenario::PathOf(stick), knob_ * unitsPerPixel);
}

bool TouchControls::DownOnControl(int pointer, Vector2 at) {
    // A pointer that already holds something keeps it, and true tells the caller that the press is
    // spoken for.
    if (grabs_.count(pointer)) return true;
    // Buttons are tried before the stick, so one lying in the stick's wider grab area still gets
    // its press. Where discs overlap, the earlier in placed_ wins.
    for (size_t i = 0; i < placed_.size(); ++i) {
        if (glm::length(at - placed_[i].centre) > placed_[i].radius) continue;
        grabs_[pointer] = {Kind::Button, i, placed_[i].action, at};
        input_.Button(placed_[i].action, true);
        return true;
    }
    if (glm::length(at - stick_.centre) <= stick_.radius * kStickGrab) {
        grabs_[pointer] = {Kind::Stick, 0, "", at};
        // The stick answers the press itself, without waiting for a first move.
        SetStick(at);
        return true;
    }
    return false;
}

bool TouchControls::DownOnLook(int pointer, Vector2 at) {
    // Measured from whichever side the stick is on. On a 1280 wide screen the look area is x from
    // 512 up, or x up to 768 when swapped.
    const float fromStickSide = swapped_ ? screen_.x - at.x : at.x;
    if (grabs_.count(pointer) || fromStickSide < screen_.x * kLookAreaStart) return false;
    grabs_[pointer] = {Kind::Look, 0, "", at};
    return true;
}

void TouchControls::Move(int pointer, Vector2 at) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    Grab& g = it->second;
    if (g.kind == Kind::Stick) SetStick(at);
    // Dividing by the scale makes a drag turn the view equally at any resolution: 960 pixels at
    // scale 1.5 are 640 units, or 38.4 look units. Only the step since the last place is added.
    if (g.kind == Kind::Look && scale_ > 0) look_ += (at - g.last) / scale_ * kLookPerUnit;
    g.last = at;
}

void TouchControls::Up(int pointer) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    // Copied, since the erase below destroys the original. Erasing first also means the search for
    // other holders of the action cannot find this grab.
    const Grab g = it->second;
    grabs_.erase(it);
    if (g.kind == Kind::Stick) {
        knob_ = {0, 0};
        input_.Axis("Joystick Move X", 0);
        input_.Axis("Joystick Move Y", 0);
        MoveKnobImages();
    }
    if (g.kind == Kind::Button) {
        // Two buttons may share an action: it stays held while either is.
        bool still = false;
        for (auto& [id, other] : grabs_)
            still |= other.kind == Kind::Button && other.action == g.action;
        if (!still) input_.Button(g.action, false);
    }
}

// Goes through Up, so the stick is centred and held actions are released just as if the fingers
// had lifted. Look travel not yet collected is dropped.
void TouchControls::ReleaseAll() {
    while (!grabs_.empty()) Up(grabs_.begin()->first);
    look_ = {0, 0};
}

// Reading clears the sum, so each drag counts once; a second call in the same frame would get
// zero.
Vector2 TouchControls::TakeLook() {
    Vector2 v = look_;
    look_ = {0, 0};
    return v;
}

// Needs a button of the layer's own: b.own is null for the level's buttons, and callers skip
// those.
TouchControls::Label TouchControls::LabelOf(const Placed& b,
                                            engine::gl::GlyphMetrics& fonts) const {
    const engine::Rect square{b.centre.x - b.radius, b.centre.y - b.radius, 2 * b.radius,
                              2 * b.radius};
    const engine::gl::TextBox box{square, engine::TextAnchor::MiddleCenter, scale_};
    const engine::TextStyle style{Faded(kLabel, opacity_), FontOf(*b.own), true, false};
    return {square, OneLine(std::string(b.own->label), style, box, fonts)};
}

TouchControls::Label TouchControls::PromptOf(const Placed& b,
                                             engine::gl::GlyphMetrics& fonts) const {
    // Low in the disc, within its chord there.
    const float width = 1.5f * b.radius;
    // For radius 40 this is a box 60 wide and 30 high, starting at the disc's lowest point.
    const engine::Rect under{b.centre.x - width * 0.5f, b.centre.y - b.radius, width,
                             b.radius * 0.75f};
    // Looked up at each call, so the prompt follows a new binding or a change between pad and
    // keyboard.
    const std::string input = game::bindings::InputOf(
        b.action, engine::Input::PadInUse() ? game::bindings::kPad : game::bindings::kKey);
    if (input.empty()) return {under, {}};
    // Two thirds of the label's size, so 15 becomes 10 and 22 becomes 14, but never below the
    // smallest label.
    const engine::TextStyle small{Faded(kPrompt, opacity_), std::max(kSmallestLabel, FontOf(*b.own) * 2 / 3),
                                  false, false};
    return {under, OneLine(game::bindings::DisplayName(input), small,
                           {under, engine::TextAnchor::MiddleCenter, scale_}, fonts)};
}

std::vector<TouchControls::Label> TouchControls::OwnLabels(engine::gl::GlyphMetrics& fonts) const {
    std::vector<Label> out;
    for (const Placed& b : placed_) {
        if (!b.own) continue;
        out.push_back(LabelOf(b, fonts));
        if (Label prompt = PromptOf(b, fonts); !prompt.glyphs.empty()) out.push_back(prompt);
    }
    return out;
}

void TouchControls::Draw(engine::gl::UiPainter& p) const {
    if (ownStick_) {
        const float grow = game::touch::SizeOf(kStick);
        // Later discs cover earlier ones, so the order is outline, face, rim and last the knob.
        p.Disc(stick_.centre, stick_.radius + 2 * scale_, Faded(kOutline, opacity_), 2 * scale_);
        p.Disc(stick_.centre, stick_.radius, Faded(kFace, opacity_));
        p.Disc(stick_.centre, stick_.radius, Faded(kRim, opacity_), 3 * scale_);
        p.Disc(stick_.centre + knob_, kKnobRadius * grow * scale_, Faded(kKnob, opacity_));
    }
    for (size_t i = 0; i < placed_.size(); ++i) {
        const Placed& b = placed_[i];
        if (!b.own) continue;
        bool held = false;
        // Compared by index, not action, so of two buttons sharing an action only the pressed one
        // lights up.
        for (auto& [id, g] : grabs_) held |= g.kind == Kind::Button && g.control == i;
        p.Disc(b.centre, b.radius + 2 * scale_, Faded(kOutline, opacity_), 2 * scale_);
        p.Disc(b.centre, b.radius, Faded(held ? kFaceHeld : kFace, opacity_));
        p.Disc(b.centre, b.radius, Faded(kRim, opacity_), 3 * scale_);
        engine::gl::DrawLabel(LabelOf(b, p.fonts()).glyphs, p, scale_, Faded(kLabel, opacity_));
        p.Glyphs(PromptOf(b, p.fonts()).glyphs);
    }
}

}  // namespace app::desktop
