/*
 * Records how the level authored each control, then places and tints the controls from those
 * records. Awake collects and applies once; after that OnEnable and Update go through Follow,
 * which applies again only when the layout's signature differs. Apply works from the authored
 * values and not from the current ones, so applying twice does not grow or fade a control twice.
 */
#include "game/player/ControlsLayout.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/player/TouchLayout.h"

namespace game {

namespace {

// Goes down the whole tree under a control. The control itself is entered with `below` false: the
// layout sets its place and size, so it is no part to be scaled, but its own image and text are
// still tinted. A Tint holds either an image or a text, and the other reference stays empty.
void Collect(engine::GameObject* go, bool below, std::vector<ControlsLayout::Part>& parts,
             std::vector<ControlsLayout::Tint>& tints) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (below && rt)
        parts.push_back(
            {engine::Ref<engine::RectTransform>(rt), rt->anchoredPosition, rt->sizeDelta});
    if (auto* image = go->GetComponent<engine::Image>())
        tints.push_back({engine::Ref<engine::Image>(image), {}, image->color.a, 0});
    if (auto* text = go->GetComponent<engine::Text>())
        tints.push_back({{}, engine::Ref<engine::Text>(text), text->color.a, text->fontSize});
    for (engine::Transform* child : go->transform()->children())
        Collect(child->gameObject(), true, parts, tints);
}

}  // namespace

void ControlsLayout::Describe(engine::TypeInfo<ControlsLayout>& t) {
    t.base<engine::Behaviour>();
}

void ControlsLayout::Awake() {
    for (const touch::Control& c : touch::Controls()) {
        if (!c.level) continue;
        // A control and its twin are separate objects with records of their own, but both keep the
        // control's name and so get the same placement.
        for (std::string_view object : {c.name, c.twin}) {
            if (object.empty()) continue;
            engine::Transform* t = transform()->Find(std::string(object));
            auto* rt = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
            if (!rt) {
                engine::Log("ControlsLayout: the panel has no control {}; it is left out", object);
                continue;
            }
            // The layout's defaults are the level's own places: a level that moved a control
            // without the layout would have it jump when the player first touches the layout.
            if (rt->anchorMin != c.anchor || rt->anchorMax != c.anchor ||
                rt->anchoredPosition != c.position || rt->sizeDelta != c.size)
                engine::Log(
                    "ControlsLayout: {} is authored elsewhere than the layout's default; "
                    "the layout places it",
                    object);
            Authored& a = authored_[std::string(object)];
            a.control = std::string(c.name);
            a.rect = rt;
            Collect(t->gameObject(), false, a.parts, a.tints);
        }
    }
    Apply();
}

// The panel is hidden under the objective, pause and result panels, where the layout may
// change.
void ControlsLayout::OnEnable() {
    Follow();
}

void ControlsLayout::Update() {
    Follow();
}

// The layout lives in the store: nothing to look at while the store stands still.
void ControlsLayout::Follow() {
    // `seen_` has no value before the first call, so that one always goes on to compare the
    // signatures.
    if (seen_ && *seen_ == engine::Store::Changes()) return;
    seen_ = engine::Store::Changes();
    // A store change that has nothing to do with the layout leaves the signature equal, and the
    // controls are not touched.
    if (touch::Signature() != applied_) Apply();
}

void ControlsLayout::Apply() {
    applied_ = touch::Signature();
    const float opacity = touch::Opacity();
    for (auto& [object, a] : authored_) {
        const touch::Control* c = touch::Find(a.control);
        engine::RectTransform* rt = a.rect.get();
        // Passes over a control whose object is gone or whose name the layout does not know; the
        // others are still placed.
        if (!c || !rt) continue;
        const touch::Placement p = touch::Place(*c);
        rt->anchorMin = rt->anchorMax = p.anchor;
        rt->anchoredPosition = p.position;
        rt->sizeDelta = p.size;
        const float grow = touch::SizeOf(a.control);
        // At a growth of 1.5 a part authored at 10 with size 40 goes to 15 with size 60, however
        // often this runs.
        for (Part& part : a.parts) {
            if (!part.rect) continue;
            part.rect->anchoredPosition = part.position * grow;
            part.rect->sizeDelta = part.size * grow;
        }
        for (Tint& tint : a.tints) {
            if (tint.image) tint.image->color.a = tint.alpha * opacity;
            if (tint.text) {
                tint.text->color.a = tint.alpha * opacity;
                // Rounded to the nearest whole size and never below 1: size 21 at 1.5 is 31.5 and
                // becomes 32.
                tint.text->fontSize = std::max(1, int(std::lround(float(tint.fontSize) * grow)));
            }
        }
    }
}

}  // namespace game
