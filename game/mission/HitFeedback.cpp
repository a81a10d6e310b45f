/*
 * Turns changes in the recorded fight into timed HUD signals. Start takes a snapshot of the kill
 * count and hit times, Update compares it with the current values and calls the Show methods for
 * what moved, and Expire clears what has run out. Deadlines are in unscaled time, so they run on
 * while the game is paused or slowed.
 */
#include "game/mission/HitFeedback.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/common/Direction.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"

namespace game {

using engine::Color;
using engine::Time;

namespace {
const Color kHitColor{1, 1, 1, 0.95f};
const Color kKillColor{0.95f, 0.15f, 0.12f, 1};
const Color kHeadColor{1, 0.8f, 0.15f, 1};
constexpr float kHealthScale = 500;   // the HUD's fixed health scale
// Close to one period of the vignette's pulse in ShowHealth, 2 * pi / 7.4 = 0.849 s.
constexpr float kBeatSeconds = 0.85f;  // between heartbeats at low health
}  // namespace

void HitFeedback::Describe(engine::TypeInfo<HitFeedback>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, FEEDBACK_FIELDS);
}

// Returns an index into damageFrom: 0 ahead, 1 right, 2 behind, 3 left. 270 wraps to -90 and gives
// 3; exactly 45 still counts as ahead and exactly 135 as behind.
int HitFeedback::EdgeToward(float degrees) {
    const float a = std::remainder(degrees, 360.0f);  // (-180, 180]
    if (std::fabs(a) <= 45) return 0;
    if (std::fabs(a) >= 135) return 2;
    return a > 0 ? 1 : 3;
}

void HitFeedback::Start() {
    // Without this, kills counted before the HUD started would show as a new one on the first
    // Update.
    kills_ = Vonk_GameScript::Enemydies;
    if (const FPSPlayer* p = player.get()) {
        lastHit_ = p->hitTime;
        lastDamage_ = p->timeLastDamaged;
    }
}

void HitFeedback::Update() {
    const FPSPlayer* p = player.get();
    if (!p) return;
    const bool head = headshot && headshot->activeInHierarchy();
    // True only in the frame the overlay comes on, so an overlay that stays up does not turn later
    // hits gold.
    const bool newHead = head && !headWas_;
    headWas_ = head;
    const bool kill = Vonk_GameScript::Enemydies > kills_;
    kills_ = Vonk_GameScript::Enemydies;
    if (p->hitTime > lastHit_) {
        lastHit_ = p->hitTime;
        ShowHit(kill, newHead);
    }
    if (kill) ShowKill(newHead);
    if (p->timeLastDamaged > lastDamage_) {
        lastDamage_ = p->timeLastDamaged;
        ShowDamage();
    }
    ShowHealth();
    Expire();
}

void HitFeedback::ShowHit(bool kill, bool head) {
    const Color c = head ? kHeadColor : kill ? kKillColor : kHitColor;
    for (auto& tick : marker)
        if (tick) {
            tick->color = c;
            tick->gameObject()->SetActive(true);
        }
    markerUntil_ = Time::unscaledTime + markerSeconds * (kill ? 2.0f : 1.0f);
}

void HitFeedback::ShowKill(bool head) {
    if (coins) coins->text = "+100";
    if (notice) {
        // Dead plus still to kill. TallyKill moves one from the second to the first, so the total
        // holds: 3 dead and 5 left gives 3/8, then 4/8. The clamp keeps a counter below zero from
        // pulling the total under the number dead.
        const int target = Vonk_GameScript::Enemydies + std::max(Vonk_GameScript::enemycounter, 0);
        notice->text = fmt::format("{}ENEMY DOWN  {}/{}", head ? "HEADSHOT!  " : "",
                                   Vonk_GameScript::Enemydies, target);
    }
    killUntil_ = Time::unscaledTime + killSeconds;
}

void HitFeedback::ShowDamage() {
    const FPSPlayer* p = player.get();
    const engine::Transform* from = p ? p->lastAttacker.get() : nullptr;
    if (!from || !view || damageFrom.empty()) return;
    engine::Vector3 to = from->position() - view->position(), ahead = view->forward();
    // Height is dropped so that only the compass direction counts; a shooter straight above or
    // below leaves no direction, and the check below then skips the bar.
    to.y = ahead.y = 0;
    if (glm::length(to) < 1e-3f || glm::length(ahead) < 1e-3f) return;
    const int edge = EdgeToward(DegreesRightOf(ahead, to));
    for (size_t i = 0; i < damageFrom.size(); ++i)
        if (damageFrom[i]) damageFrom[i]->SetActive(int(i) == edge);
    damageUntil_ = Time::unscaledTime + damageSeconds;
}

void HitFeedback::ShowHealth() {
    const FPSPlayer* p = player.get();
    const float share = p ? p->hitPoints / kHealthScale : 1.0f;
    // Below 1 hit point the effect stops, so a dead player gets no vignette or heartbeat. With
    // lowHealth 0.3 it starts under 150 points.
    const bool low = p && p->hitPoints >= 1 && share < lowHealth;
    // Deeper as health falls, pulsing with the heart.
    const float pulse = 0.5f + 0.5f * std::sin(Time::unscaledTime * 7.4f);
    // At 75 points share is 0.15, so the depth is 0.25 + 0.35 * 0.5 = 0.425, and the pulse moves
    // alpha between about 0.30 and 0.425.
    const float alpha = low ? (0.25f + 0.35f * (1 - share / lowHealth)) * (0.7f + 0.3f * pulse) : 0;
    for (auto& band : vignette)
        if (band) {
            band->color.a = alpha;
            if (band->gameObject()->activeSelf() != low) band->gameObject()->SetActive(low);
        }
    // The heartbeat is held back while game time is stopped, though the vignette goes on pulsing.
    if (low && heartbeat && Time::timeScale > 0 && Time::unscaledTime >= beatAt_) {
        heartbeat->Play();
        beatAt_ = Time::unscaledTime + kBeatSeconds;
    }
}

void HitFeedback::Expire() {
    const float now = Time::unscaledTime;
    // -1 means nothing is showing, so each group is cleared once; a new hit before the deadline
    // simply moves it later.
    if (markerUntil_ >= 0 && now > markerUntil_) {
        for (auto& tick : marker)
            if (tick) tick->gameObject()->SetActive(false);
        markerUntil_ = -1;
    }
    if (killUntil_ >= 0 && now > killUntil_) {
        if (coins) coins->text = "";
        if (notice) notice->text = "";
        killUntil_ = -1;
    }
    if (damageUntil_ >= 0 && now > damageUntil_) {
        for (auto& bar : damageFrom)
            if (bar) bar->SetActive(false);
        damageUntil_ = -1;
    }
}

}  // namespace game
