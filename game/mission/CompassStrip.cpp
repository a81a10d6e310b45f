#include "game/mission/CompassStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/common/Direction.h"
#include "game/common/Layers.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/NPCRegistry.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {
// What hides a soldier from the player: walls, cover and crates, not other soldiers.
constexpr int kViewBlockers = MaskOf(layers::Scenery, layers::Breakable);
constexpr float kWideScreen = 16.0f / 9;  // the view's width to height, for its side edges
const Vector3 kNorth{0, 0, 1};            // maps have north at the top, along +Z
}  // namespace

void CompassStrip::Describe(engine::TypeInfo<CompassStrip>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, COMPASS_FIELDS);
}

std::optional<float> CompassStrip::Across(float degrees, float span) {
    // Folds the bearing into -180 to 180, so the short way round counts. On a 180 degree span, 350
    // becomes -10 and lands just left of centre, and 270 becomes -90, the left end at -0.5.
    const float a = std::remainder(degrees, 360.0f);
    if (span <= 0 || std::fabs(a) > span * 0.5f) return std::nullopt;
    return a / span;
}

// Shows `c` at `across` (hides it for none), kept whole inside the strip.
void CompassStrip::Place(engine::Component* c, std::optional<float> across) const {
    // Unset entries are skipped here, so callers may pass null. The strip itself is not tested:
    // Update has already done that.
    if (!c) return;
    engine::GameObject* go = c->gameObject();
    if (go->activeSelf() != across.has_value()) go->SetActive(across.has_value());
    auto* rt = go->GetComponent<engine::RectTransform>();
    // Taking off the element's own width keeps it inside. On a strip 800 wide, a mark of 40 at 0.5
    // sits at 380, so its edge meets the strip's end at 400.
    if (rt && across) rt->anchoredPosition.x = *across * (strip->sizeDelta.x - rt->sizeDelta.x);
}

void CompassStrip::Update() {
    if (!view || !strip) return;
    if (Time::time >= nextLook_) {
        LookRound();
        nextLook_ = Time::time + checkSeconds;
    }
    DrawHeadings(DegreesRightOf(kNorth, view->transform()->forward()));
    DrawMarks();
    DrawAction();
}

void CompassStrip::LookRound() {
    const float now = Time::time;
    // Where each soldier already on the strip is, so that a crowd of them is not searched
    // through once for every soldier.
    placeOf_.clear();
    for (size_t i = 0; i < contacts_.size(); ++i)
        if (const AI* ai = contacts_[i].soldier.get()) placeOf_.emplace(ai, i);
    if (const NPCRegistry* registry = soldiers.get())
        for (const engine::Ref<AI>& entry : registry->Npcs) {
            const AI* ai = entry.get();
            if (!ai || !ai->gameObject()->activeInHierarchy() || !(Aware(*ai) || InView(*ai)))
                continue;
            auto [place, added] = placeOf_.emplace(ai, contacts_.size());
            if (added) contacts_.push_back({entry, {}, now});
            Contact& contact = contacts_[place->second];
            contact.at = ai->transform()->position();
            contact.lastKnown = now;
            met_ = true;
        }
    std::erase_if(contacts_,
                  [&](const Contact& c) { return now - c.lastKnown > checkSeconds + fadeSeconds; });
}

bool CompassStrip::Aware(const AI& ai) const {
    // A soldier busy with some other target does not count as aware, whatever he sees or hears.
    if (!ai.TargetIsPlayer() && !ai.TargetIsLeanObject()) return false;
    return ai.targetVisible || ai.heardPlayer || ai.attackTime > Time::time;
}

bool CompassStrip::InView(const AI& ai) const {
    const engine::Transform* eye = view->transform();
    const Vector3 at = ai.transform()->position() + ai.transform()->up() * ai.eyeHeight;
    const Vector3 to = at - eye->position();
    const float distance = glm::length(to);
    // The lower limit also protects the division by distance below.
    if (distance > viewRange || distance < 1e-3f) return false;
    // Inside the picture: within half the vertical and half the horizontal field of view.
    const float halfHigh = view->fieldOfView * 0.5f * engine::Mathf::Deg2Rad;
    // The camera's field of view is vertical, so the sides are worked out through the tangent: 60
    // degrees high gives a half width of about 45.7 degrees, not 30 * 16 / 9.
    const float halfWide = std::atan(std::tan(halfHigh) * kWideScreen);
    const Vector3 local = glm::inverse(eye->rotation()) * (to / distance);
    if (local.z <= 0 || std::fabs(std::atan2(local.x, local.z)) > halfWide ||
        std::fabs(std::atan2(local.y, local.z)) > halfHigh)
        return false;
    engine::RaycastHit hit;
    // A hit means something stands between the camera and the soldier's eyes, so he is in view
    // only when the line meets nothing.
    return !engine::Physics::Linecast(eye->position(), at, hit, kViewBlockers,
                                      engine::QueryTriggerInteraction::Ignore);
}

void CompassStrip::DrawHeadings(float yaw) {
    // The headings share the circle evenly by index, so eight are 45 degrees apart. Facing east
    // (yaw 90), N falls at the left end, NE at -0.25 and E in the centre.
    const float step = headings.empty() ? 0 : 360.0f / float(headings.size());
    for (size_t i = 0; i < headings.size(); ++i)
        Place(headings[i].get(), Across(float(i) * step - yaw, spanDegrees));
}

void CompassStrip::DrawMarks() {
    const engine::Transform* eye = view->transform();
    const float now = Time::time;
    for (size_t i = 0; i < marks.size(); ++i) {
        engine::Image* mark = marks[i].get();
        // Marks beyond the contacts are hidden. With more contacts than marks, the later ones stay
        // undrawn until earlier ones expire and they move up.
        if (i >= contacts_.size()) {
            Place(mark, std::nullopt);
            continue;
        }
        const Contact& c = contacts_[i];
        Place(mark, Across(DegreesRightOf(eye->forward(), c.at - eye->position()), spanDegrees));
        // Full while the looks round keep finding him, fading from the first that does not.
        const float lost = now - c.lastKnown - checkSeconds;
        if (mark) mark->color.a = std::clamp(1 - lost / fadeSeconds, 0.0f, 1.0f);
    }
}

void CompassStrip::DrawAction() {
    const NPCRegistry* registry = soldiers.get();
    Vector3 sum{0, 0, 0};
    int count = 0;
    if (registry && !met_)
        for (const engine::Ref<AI>& ai : registry->Npcs)
            if (ai && ai->gameObject()->activeInHierarchy()) {
                sum += ai->transform()->position();
                ++count;
            }
    engine::Text* marker = action.get();
    if (count == 0) {
        Place(marker, std::nullopt);
        return;
    }
    // The marker points at the average position of the active soldiers, not at the nearest one.
    const engine::Transform* eye = view->transform();
    const float degrees = DegreesRightOf(eye->forward(), sum / float(count) - eye->position());
    const std::optional<float> x = Across(degrees, spanDegrees);
    Place(marker, x ? x : std::optional<float>(std::copysign(0.5f, degrees)));
    if (!marker) return;
    marker->text = x ? "\u25BC" : degrees > 0 ? "\u25B6" : "\u25C0";
    // Behind him it waits just past the end of the strip on the side he turns to soonest.
    auto* rt = marker->gameObject()->GetComponent<engine::RectTransform>();
    // Has to follow Place, which set x for the inside of the strip. For a strip of 800 and a
    // marker of 40 this moves it from 380 to 420.
    if (rt && !x)
        rt->anchoredPosition.x =
            std::copysign((strip->sizeDelta.x + rt->sizeDelta.x) * 0.5f, degrees);
}

}  // namespace game
