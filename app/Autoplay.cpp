/*
 * Plays the player one frame at a time by setting buttons and look axes through hands_. Tick ends
 * the last one-frame press, clears the opening panels, then lets Choose pick a soldier for Engage
 * when he is in reach or Approach when he is not; a throw under way goes to Grenade instead. Tick
 * must set player_ and eye_ first, since the helpers use both without a check. Look steers for all
 * three and returns the angle still open, which decides firing and walking.
 */
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "game/damage/CharacterDamage.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"
#include "game/player/SmoothMouseLook.h"
#include "game/settings/Applied.h"
#include "game/settings/Options.h"
#include "game/weapons/WeaponBehavior.h"

namespace app {

using engine::Input;
using engine::Time;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
// What blocks the view: everything but the player's own body and the UI.
constexpr int kSightMask = ~((1 << 2) | (1 << 5) | (1 << 11) | (1 << 20));
constexpr float kSightRange = 70;  // m; farther soldiers are walked to first
constexpr float kLookGain = 0.3f;  // of the angle left, turned per frame
constexpr float kMostTurn = 15;    // degrees per frame
constexpr float kFireCone = 2.5f;  // degrees off the aim point that still fire
constexpr float kWalkCone = 35;    // degrees off the path that still walk
constexpr float kPlanSeconds = 0.3f;
constexpr float kCornerReach = 0.7f;                 // m; a closer path corner counts as passed
constexpr float kGrenadeNear = 7, kGrenadeFar = 16;  // m
constexpr float kGrenadePitch = 18;                  // degrees above the line to the target
constexpr float kGrenadePause = 15;                  // s between two grenades
constexpr float kStuckSeconds = 1, kStuckDistance = 0.25f, kDodgeSeconds = 0.5f;
constexpr float kPressSlack = 0.05f;  // s past a semi-automatic gun's fire rate
constexpr float kGlanceShort = 1.5f;  // m before a soldier's feet, where a glance goes

float Degrees(float radians) {
    return radians * Mathf::Rad2Deg;
}
float Yaw(const Vector3& d) {
    return Degrees(std::atan2(d.x, d.z));
}
// Positive looks up. The clamp keeps rounding from handing asin a value just past 1, which would
// give NaN.
float Pitch(const Vector3& d) {
    return Degrees(std::asin(Mathf::Clamp(glm::normalize(d).y, -1.0f, 1.0f)));
}
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

engine::GameObject* ShownObject(std::string_view path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy() ? go : nullptr;
}

// Where to aim on a soldier: the middle of the chest.
Vector3 AimPoint(const game::CharacterDamage& enemy) {
    if (engine::Transform* chest = enemy.transform()->Find("Chest")) return chest->position();
    return enemy.transform()->position() + Vector3(0, 1.2f, 0);
}

bool PartOf(const engine::Transform* part, const engine::Transform* whole) {
    return part && (part == whole || part->IsChildOf(whole));
}

// The count is read off the HUD label; atoi gives 0 for text that does not start with a number, so
// an empty label means no throw.
int GrenadesShown() {
    game::Vonk_GameScript* mission = game::Vonk_GameScript::instance.get();
    if (!mission || !mission->Grenda_Text) return 0;
    return std::atoi(mission->Grenda_Text->text.c_str());
}
}  // namespace

BotHands BotHands::Direct() {
    return {[](std::string_view action, bool held) { Input::SetButton(action, held); },
            [](std::string_view axis, float value) { Input::SetAxis(axis, value); },
            PressShownButton};
}

bool PressShownButton(std::string_view path) {
    engine::GameObject* go = ShownObject(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
}

Autoplay::Autoplay(std::function<void(const std::string&)> say, BotHands hands)
    : say_(std::move(say)), hands_(std::move(hands)) {}

void Autoplay::Hold(const char* action, bool held) {
    hands_.button(action, held);
}

// Only one name is remembered for release at the next tick, so a second press in the same tick
// would leave the first held down. KeepAmmo checks pressed_ for this reason.
void Autoplay::Press(const char* action) {
    hands_.button(action, true);
    pressed_ = action;
}

// The list has to name each action this class holds or presses; one left out would stay down when
// the player dies or the game pauses.
void Autoplay::Release() {
    for (const char* action : {"Fire", "Forward", "Left", "Right", "Jump", "Reload",
                               "Throw Grenade", "Select Next Weapon"})
        hands_.button(action, false);
    hands_.axis("Mouse X", 0);
    hands_.axis("Mouse Y", 0);
    pressed_.clear();
}

bool Autoplay::PressButton(const char* path) {
    if (!hands_.click(path)) return false;
    const std::string_view name(path);
    say_(fmt::format("presses {}", name.substr(name.rfind('/') + 1)));
    return true;
}

void Autoplay::Tick() {
    if (!pressed_.empty()) {
        hands_.button(pressed_, false);
        pressed_.clear();
    }
    player_ = game::FPSPlayer::Instan;
    game::Vonk_GameScript* mission = game::Vonk_GameScript::instance.get();
    if (!player_ || !mission || Time::timeScale <= 0 || player_->hitPoints < 1) {
        Release();
        return;
    }
    // Looked for by path only until the fight begins: a search of the scene each frame would
    // cost more than the rest of the bot's frame.
    if (!inPlay_) {
        if (PressButton("Canvas/Skip")) return;
        if (PressButton("Canvas/ObjectiveP/OK")) {
            inPlay_ = true;
            return;
        }
    }
    eye_ = player_->mainCamTransform;
    if (!eye_) return;

    game::WeaponBehavior* weapon = game::WeaponBehavior::Instanc.get();
    const Target target = Choose(eye_->position());
    // A throw under way comes before the check for a target, so it is finished even when the last
    // soldier has just died.
    if (throwUntil_ >= 0) {
        Grenade(target);
        return;
    }
    if (!target.enemy) {
        Release();
        return;
    }
    // Half the gun's range, kept within 12 to 45 m: a range of 60 gives 30, a range of 10 gives
    // 12. With no gun the reach is 0, so the bot walks on.
    const float engage = weapon ? Mathf::Clamp(weapon->range * 0.5f, 12.0f, 45.0f) : 0;
    if (target.visible && target.distance <= engage)
        Engage(target, weapon);
    else
        Approach(target);
    KeepAmmo(weapon);
}

// The scene is searched again only when the arrivals count has changed. Hidden bodies stay in the
// list and are filtered on each call, so a soldier shown later needs no new search.
std::vector<game::CharacterDamage*> Autoplay::Soldiers() {
    const uint64_t arrivals = engine::Engine::Arrivals(engine::TypeOf<game::CharacterDamage>());
    if (bodiesAt_ != arrivals) {
        bodiesAt_ = arrivals;
        bodies_.clear();
        for (engine::Component* c : engine::Engine::Current().FindObjectsOfType(
                 engine::TypeOf<game::CharacterDamage>(), true))
            bodies_.emplace_back(static_cast<game::CharacterDamage*>(c));
    }
    std::vector<game::CharacterDamage*> out;
    for (const engine::Ref<game::CharacterDamage>& body : bodies_)
        if (body && body->gameObject()->activeInHierarchy()) out.push_back(body.get());
    return out;
}

// The nearest soldier in sight wins over a closer one out of sight: one seen at 40 m is taken
// before one behind a wall at 10 m. With none alive, enemy stays null.
Autoplay::Target Autoplay::Choose(const Vector3& eye) {
    Target best, nearest;
    for (game::CharacterDamage* enemy : Soldiers()) {
        if (enemy->hitPoints <= 0) continue;
        Target t{enemy, AimPoint(*enemy), glm::length(AimPoint(*enemy) - eye), false};
        engine::RaycastHit hit;
        // The range test comes first and spares the ray for far soldiers. The ray's first hit must
        // belong to this soldier, so a wall or another soldier in between makes him unseen.
        t.visible = t.distance < kSightRange &&
                    engine::Physics::Raycast(eye, t.aim - eye, hit, t.distance + 1, kSightMask,
                                             engine::QueryTriggerInteraction::Ignore) &&
                    PartOf(hit.transform.get(), enemy->transform());
        if (t.visible && (!best.enemy || t.distance < best.distance)) best = t;
        if (!nearest.enemy || t.distance < nearest.distance) nearest = t;
    }
    return best.enemy ? best : nearest;
}

void Autoplay::Engage(const Target& target, game::WeaponBehavior* weapon) {
    Hold("Forward", false);
    // A semi-automatic gun fires again only once the trigger is free, and the trigger stays
    // held while the crosshair rests on a soldier: a glance at the floor before him frees it.
    if (nudging_ && CrosshairOffSoldiers()) nudging_ = false;
    Vector3 aim = target.aim;
    if (nudging_) {
        const Vector3 feet = target.enemy->transform()->position();
        aim = feet - glm::normalize(Flat(feet - eye_->position())) * kGlanceShort;
    }
    const float error = Look(aim - eye_->position());
    Trigger(weapon, error);
    if (GrenadesShown() > 0 && Time::time >= nextGrenade_ && target.distance >= kGrenadeNear &&
        target.distance <= kGrenadeFar) {
        // The hold grows with distance, 0.25 s plus the share of 16 m: 8 m gives 0.75 s, 16 m
        // gives 1.25 s. Grenade takes over from the next tick.
        throwUntil_ = Time::time + 0.25f + Mathf::Clamp(target.distance / kGrenadeFar, 0.0f, 1.0f);
        throwPitch_ = kGrenadePitch;
        nextGrenade_ = Time::time + kGrenadePause;
        say_(fmt::format("throws a grenade at a soldier {:.0f} m away", target.distance));
    }
}

void Autoplay::Trigger(game::WeaponBehavior* weapon, float aimError) {
    if (!weapon || weapon->reloading) {
        Hold("Fire", false);
        return;
    }
    // During a glance aimError is measured to the floor point and can be small too, so nudging_
    // has to be tested as well.
    const bool onTarget =
        aimError < kFireCone && !nudging_ && CrosshairOnEnemy(weapon->range, weapon->bulletMask);
    if (!weapon->semiAuto && !weapon->burstFire) {
        Hold("Fire", onTarget);
        return;
    }
    // One press per shot, no faster than the gun can fire, then a glance away to free the
    // trigger.
    const bool due = Time::time - lastPress_ >= weapon->fireRate + kPressSlack;
    if (onTarget && due) {
        Press("Fire");
        lastPress_ = Time::time;
        nudging_ = true;
    }
}

void Autoplay::Grenade(const Target& target) {
    Hold("Fire", false);
    Hold("Forward", false);
    if (target.enemy) {
        Vector3 towards = target.aim - eye_->position();
        const float pitch = Pitch(towards) + throwPitch_;
        const Vector3 flat = glm::normalize(Flat(towards));
        // Joins the level heading with the raised pitch: for a target 5 degrees below the eye, the
        // view goes 13 degrees above level.
        Look(flat * std::cos(pitch * Mathf::Deg2Rad) +
             engine::Vec3::up * std::sin(pitch * Mathf::Deg2Rad));
    }
    const bool holding = Time::time < throwUntil_;
    Hold("Throw Grenade", holding);
    if (!holding) throwUntil_ = -1;
}

void Autoplay::Approach(const Target& target) {
    Hold("Fire", false);
    const Vector3 feet = player_->transform()->position();
    if (Time::time >= nextPlan_) {
        nextPlan_ = Time::time + kPlanSeconds;
        engine::NavMeshPath path;
        // Between queries the last waypoint stands. Corners within 0.7 m of the feet are passed
        // over; when the query fails or no corner is left, the bot heads straight for the soldier.
        hasWaypoint_ = false;
        if (engine::NavMesh::CalculatePath(feet, target.enemy->transform()->position(), path))
            for (const Vector3& corner : path.corners)
                if (glm::length(Flat(corner - feet)) > kCornerReach) {
                    waypoint_ = corner;
                    hasWaypoint_ = true;
                    break;
                }
    }
    const Vector3 goal = hasWaypoint_ ? waypoint_ : target.enemy->transform()->position();
    Vector3 ahead = Flat(goal - feet);
    // A goal straight above or below leaves no level direction, and normalizing a zero vector
    // would give NaN, so the current heading stands in.
    if (glm::length(ahead) < 1e-3f) ahead = Flat(eye_->forward());
    const float error = Look(glm::normalize(ahead));
    // The error holds pitch as well as yaw: 20 degrees off in yaw and 30 in pitch make about 36,
    // so the bot turns on the spot first.
    const bool walking = error < kWalkCone;
    Hold("Forward", walking);
    Unstick(walking);
}

// Staying within 0.25 m of the mark for a second while walking counts as stuck and brings a jump
// and a half-second sidestep, left first, then by turns.
void Autoplay::Unstick(bool walking) {
    const Vector3 here = player_->transform()->position();
    const bool dodging = Time::time < dodgeUntil_;
    // Lets go of the side key before the side can flip below; a flip during a dodge would leave
    // the old key held.
    Hold(dodgeSide_ > 0 ? "Right" : "Left", dodging);
    if (!walking || glm::length(Flat(here - stuckFrom_)) > kStuckDistance) {
        stuckFrom_ = here;
        stuckSince_ = Time::time;
        return;
    }
    if (Time::time - stuckSince_ < kStuckSeconds || dodging) return;
    dodgeSide_ = -dodgeSide_;
    dodgeUntil_ = Time::time + kDodgeSeconds;
    stuckSince_ = Time::time;
    Press("Jump");
}

void Autoplay::KeepAmmo(game::WeaponBehavior* weapon) {
    if (!weapon || weapon->reloading || !pressed_.empty()) return;
    if (weapon->doReload && weapon->bulletsLeft < 1 && weapon->ammo < 1) {
        Press("Select Next Weapon");
        return;
    }
    const bool low = weapon->doReload && weapon->bulletsLeft < weapon->bulletsPerClip * 0.4f;
    if (low && weapon->ammo > 0 && !engine::Input::GetButton("Fire")) Press("Reload");
}

// Turns 0.3 of the angle left, at most 15 degrees: 40 gives 12, 90 gives 15. Dividing by the
// sensitivity and the player's look settings keeps that turn the same whatever they are.
// DeltaAngle goes the short way round, so 170 to -170 is 20. The result is the angle before this
// frame's turn.
float Autoplay::Look(const Vector3& direction) {
    const Vector3 forward = eye_->forward();
    const float yaw = Mathf::DeltaAngle(Yaw(forward), Yaw(direction));
    const float pitch = Pitch(direction) - Pitch(forward);
    game::SmoothMouseLook* look = player_->MouseLookComponent.get();
    const float perUnit = look && look->sensitivityAmt > 0 ? look->sensitivityAmt : 1.0f;
    namespace opt = game::settings::opt;
    const float turnX = game::settings::Turn(opt::mouseX, opt::invertX);
    const float turnY = game::settings::Turn(opt::mouseY, opt::invertY);
    hands_.axis("Mouse X", Mathf::Clamp(kLookGain * yaw, -kMostTurn, kMostTurn) / perUnit / turnX);
    hands_.axis("Mouse Y", Mathf::Clamp(kLookGain * pitch, -kMostTurn, kMostTurn) / perUnit / turnY);
    return std::sqrt(yaw * yaw + pitch * pitch);
}

bool Autoplay::CrosshairOffSoldiers() const {
    // The input mapping's own centre ray: any layer, any length.
    engine::RaycastHit hit;
    // A ray that hits nothing does not end the glance, which is why the glance goes to the floor.
    if (!engine::Physics::Raycast(eye_->position(), eye_->forward(), hit)) return false;
    engine::Collider* c = hit.collider.get();
    return c && !c->CompareTag("HitBox") && !c->CompareTag("Flesh");
}

// The ray has the gun's own range and bullet mask, so a soldier beyond its reach draws no fire.
// The collider may sit on a limb, hence the search up the parents.
bool Autoplay::CrosshairOnEnemy(float range, int mask) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye_->position(), eye_->forward(), hit, range, mask,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    engine::Collider* c = hit.collider.get();
    auto* enemy = c ? c->GetComponentInParent<game::CharacterDamage>() : nullptr;
    return enemy && enemy->hitPoints > 0;
}

}  // namespace app
