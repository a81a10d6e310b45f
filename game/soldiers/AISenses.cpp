// The soldier's senses: hearing the player's shots, following his lean, and the sight test
// along one multi-hit ray with its blind spot and blocking rules.
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/common/Direction.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerLinks.h"
#include "game/soldiers/AI.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kSpawnDeafTime = 1;     // s after the spawn step without senses
constexpr float kMemoryTime = 6;        // s a target is searched for after it was last noticed
constexpr float kShotHeardTime = 2;     // s a shot of the player's can be heard
constexpr float kDropQuietTime = 2.5f;  // s after he let go of a carried object
constexpr float kLeanDistance = 2;      // m: closer than this a lean shows nothing
constexpr float kLeanAmount = 0.1f;     // |leanAmt| above which the player leans
constexpr float kBehindDot = -0.45f;    // facing · direction below this: behind the soldier
}  // namespace

void AI::CanSeeTarget() {
    const float now = Time::time;
    if (now < spawnTime + kSpawnDeafTime) return;
    if ((TargetAIComponent && !TargetAIComponent->enabled()) ||
        (target && !target->gameObject()->activeInHierarchy())) {
        target = nullptr;
        TargetAIComponent = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }
    if ((factionNum != 1 || playerAttacked) && PlayerCapsule() && playerTransform &&
        ListenAndLean())
        return;

    if (!TargetIsPlayer() && !TargetIsLeanObject() && !TargetIsLiveNpc()) {
        targetVisible = false;
        return;
    }
    const Vector3 eye = EyePoint();
    targetPos = target->position() + target->up() * targetEyeHeight;
    targetDistance = glm::length(targetPos - eye);
    targetDirection = SafeDirection(eye, targetPos);
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    sightBlocked = false;
    // Looked at before the ray is cast: a player behind the soldier is unseen whatever the ray
    // would meet, so the cast can be saved.
    if (PlayerBehind()) {
        sightBlocked = playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;
    const auto hits = engine::Physics::RaycastAll(eye, targetDirection, targetDistance, searchMask,
                                                  engine::QueryTriggerInteraction::Ignore);
    if (!SightBlockedBy(hits)) {
        pursueTarget = TargetIsLeanObject();
        targetVisible = true;
        return;
    }
    sightBlocked = true;
    if (TargetIsLiveNpc() && !huntPlayer && TargetAIComponent->attackTime > now &&
        targetDistance < listenRange) {
        timeout = now + kMemoryTime;
        heardTarget = true;
    }
    targetVisible = false;
}

bool AI::ListenAndLean() {
    const float aim = PlayerAimHeight();
    const Vector3 chest = playerTransform->position() + playerTransform->up() * aim;
    const float distance = glm::length(chest - EyePoint());
    if (!heardPlayer && !huntPlayer && HeardPlayerShot(distance)) {
        Hear(aim);
        return true;
    }
    if (heardPlayer || huntPlayer) {
        target = playerTransform;
        targetEyeHeight = aim;
    }
    if (distance < attackRangeAmt) Lean(distance, aim);
    return false;
}

bool AI::HeardPlayerShot(float distance) {
    const float now = Time::time;
    if (FPSWalker && FPSWalker->dropTime + kDropQuietTime >= now) return false;
    if (distance >= listenRange) return false;
    if (target && !TargetIsPlayer() && !TargetIsLeanObject()) return false;
    if (!PlayerWeaponsComponent) FindPlayer();
    WeaponBehaviorComponent =
        PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent : nullptr;
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!weapon || weapon->shootStartTime + kShotHeardTime <= now) return false;
    return !weapon->silentShots;
}

void AI::Hear(float aim) {
    if (TargetIsLeanObject()) {
        targetEyeHeight = 0;
        pursueTarget = true;
    } else {
        target = playerTransform;
        targetEyeHeight = aim;
    }
    timeout = Time::time + kMemoryTime;
    heardPlayer = true;
}

void AI::Lean(float distance, float aim) {
    const FPSRigidBodyWalker* walker = FPSWalker.get();
    if (!walker) return;
    const float lean = std::fabs(walker->leanAmt);
    const bool hitLately = Time::time < attackedTime + kMemoryTime;
    if (distance > kLeanDistance && lean > kLeanAmount && TargetIsPlayer() && walker->leanObj &&
        (hitLately || heardPlayer)) {
        target = walker->leanObj->transform();
        targetEyeHeight = 0;
    } else if ((distance < kLeanDistance || lean < kLeanAmount) && TargetIsLeanObject()) {
        target = playerTransform;
        targetEyeHeight = aim;
    }
}

bool AI::PlayerBehind() const {
    const float now = Time::time;
    if (huntPlayer || timeout >= now || now < attackedTime + kMemoryTime || !TargetIsPlayer() ||
        heardPlayer)
        return false;
    if (FPSWalker && FPSWalker->sprintActive) return false;
    return glm::dot(targetDirection, transform()->forward()) < kBehindDot;
}

bool AI::SightBlockedBy(const std::vector<engine::RaycastHit>& hits) {
    // A soldier on the player's side does not shoot through him.
    const bool playerShields = factionNum == 1 && !playerAttacked;
    const FPSRigidBodyWalker* walker = FPSWalker.get();
    const engine::Collider* capsule = walker ? walker->capsule.get() : nullptr;
    const engine::Collider* leanCol = walker ? walker->leanCol.get() : nullptr;
    for (const engine::RaycastHit& hit : hits) {
        const engine::Transform* t = hit.transform.get();
        if (!t) continue;
        if (playerShields && hit.collider && (hit.collider == capsule || hit.collider == leanCol))
            return true;
        if (t->IsChildOf(target.get())) {
            attackHit = hit;
            return false;
        }
        if (!t->IsChildOf(transform())) return true;
    }
    return false;
}

}  // namespace game
