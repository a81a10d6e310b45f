// The held weapon's shot: ammunition spent, the spray, the ray from the camera or the
// projectile from the pool, and what a hit does to what it meets. The trigger and its gates are
// in WeaponBehavior.cpp, reloading in WeaponReload.cpp.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Layers.h"
#include "game/common/LevelContext.h"
#include "game/damage/HitEnemy.h"
#include "game/damage/SceneryDamage.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerLinks.h"
#include "game/player/SmoothMouseLook.h"
#include "game/pool/MirelObjectPool.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {
constexpr int kMostFleshEffects = 3;  // per shot; more hits of one shot draw nothing
constexpr float kFuseFloor = 0.2f;    // s a grenade burns even when held to the end
constexpr float kMaxSpin = 10;        // rad/s
// A weapon with tracers loads them into long bursts: every round from this one of a burst on.
constexpr int kFirstTracer = 3;
constexpr float kMuzzleReach = 0.5f;  // m ahead of a weapon without a muzzle flash

WeaponEffects* EffectsOf(const PlayerWeapons* rack) {
    return rack ? rack->GetComponent<WeaponEffects>() : nullptr;
}
}  // namespace

// One trigger pull's worth of work, run in a fixed order: the schedule moves on, FireOneShot
// spends the round and sends out its projectiles, and only then does bulletsJustFired grow.
// SprayDirection and CastRay both read that count as the rounds fired before this one, so raising
// it earlier would widen the spray and bring tracers one round sooner.
void WeaponBehavior::Shoot() {
    Play(fireSnd, fireVol, engine::Random::Range(0.96f, 1.0f));
    // The next shot is timed from the scheduled moment, not from now, so late frames don't slow
    // the rate. With fireRate 0.1, a shot due at 5.00 but fired at 5.01 still makes the next one
    // due at 5.10.
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    if (bulletsToReload < bulletsPerClip) bulletsReloaded = 0;
    StopRoutine("FireOneShot");
    StartRoutine(FireOneShot(), "FireOneShot");
    // Unlike CancelReload, this never completes a magazine, however far along it was. Shells that
    // LoadShells already put in stay in bulletsLeft.
    if (reloading) {
        StopRoutine("Reload");
        reloading = false;
    }
    bulletsJustFired += 1;
    if (muzzleFlash) {
        // Turned a golden angle about the barrel at each shot, so that no two flashes in a row
        // look the same (and the game's random sequence is left alone).
        flashTurn_ = std::fmod(flashTurn_ + 137.5f, 360.0f);
        muzzleFlash->transform()->SetLocalRotation(
            engine::AngleAxis(flashTurn_, engine::Vec3::forward));
        muzzleFlash->SetActive(true);
    }
    // WatchReload and CheckForReload measure from here: neither starts a reload until fireRate has
    // passed since the last shot.
    shootStartTime = Time::time;
    shooting = true;
}

// Ammunition is spent once per shot, however many projectiles leave. hitCount is cleared here
// because HitObject adds to it across all rays of the same shot.
engine::Routine WeaponBehavior::FireOneShot() {
    hitCount = 0;
    SpendAmmo();
    for (int i = 0; i < projectileCount; ++i) {
        const Vector3 direction = SprayDirection();
        if (projectilePoolIndex == 0)
            CastRay(direction);
        else
            Launch(direction);
    }
    // Cleared only after the loop, since Launch reads fireHoldMult for both the push and the fuse
    // of each projectile.
    fireHoldTimer = 0;
    fireHoldMult = 0;
    co_return;
}

// Weapons with doReload draw from the magazine; the others draw straight from the reserve, and
// only those can reach the grenade event. Neither count is tested here, so a round must be
// available before the shot starts.
void WeaponBehavior::SpendAmmo() {
    WeaponKick();
    if (burstState) burstShotsFired += 1;
    if (doReload) {
        bulletsLeft -= 1;
        return;
    }
    ammo -= 1;
    if (!only_gerenade) return;
    Level().grenadeSpent.Raise();
    engine::Log("Gerende");
}

Vector3 WeaponBehavior::SprayDirection() {
    const bool semiMode = fireModeSelectable && semiAuto;
    float spread = shotSpread * (semiMode ? 0.5f : 1.0f);
    FPSPlayer* player = Player();
    if (player && player->zoomed && !fireOnRelease) spread = shotSpread / (semiMode ? 5.0f : 3.0f);
    if (Walker() && Walker()->crouched) spread *= 0.75f;
    float k = 1;
    if (useRecoilIncrease) {
        // The factor stays at 1.2 up to the threshold, then grows with the burst; a larger
        // aimDirRecoilIncrease makes it grow more slowly. With shotsBeforeRecoil 4 and
        // aimDirRecoilIncrease 2, five rounds already fired give 2^0.6, about 1.5, and eight give
        // 5^0.6, about 2.6.
        k = bulletsJustFired > shotsBeforeRecoil
                ? std::pow(float(bulletsJustFired + 1 - shotsBeforeRecoil),
                           1.2f / aimDirRecoilIncrease)
                : 1.2f;
    }
    const float u = engine::Random::value(), v = engine::Random::value();
    const Vector3 local{k * spread * (1 - 2 * u), k * spread * (1 - 2 * v), 1};
    return glm::normalize(transform()->rotation() * local);
}

// The ray starts at the eye, so shots land where the player looks; the tracer runs from the muzzle
// to the same end point, or to full range on a miss.
void WeaponBehavior::CastRay(const Vector3& direction) {
    engine::RaycastHit hit;
    const Vector3 eye = Eye()->position();
    const bool landed = engine::Physics::Raycast(eye, direction, hit, range, bulletMask,
                                                 engine::QueryTriggerInteraction::Ignore);
    WeaponEffects* effects = EffectsOf(PlayerWeaponsComponent.get());
    // The shot counts itself into bulletsJustFired only once its rays are out.
    const int round = bulletsJustFired + 1;
    if (useTracers && round >= kFirstTracer && effects) {
        const Vector3 muzzle = muzzleFlash ? muzzleFlash->transform()->position()
                                           : transform()->position() +
                                                 transform()->forward() * kMuzzleReach;
        effects->TracerEffect(muzzle, landed ? hit.point : eye + direction * range);
    }
    if (!landed) return;
    HitObject(hit, direction, false);
    engine::Collider* surface = hit.collider.get();
    // Water stops the first ray, so a second one carries on from the surface with its range
    // counted afresh. Both hits push and damage, but only the surface shows an impact.
    if (!surface || !surface->CompareTag(tags::Water)) return;
    engine::RaycastHit below;
    if (engine::Physics::Raycast(hit.point, direction, below, range, liquidMask,
                                 engine::QueryTriggerInteraction::Ignore))
        HitObject(below, direction, true);
}

void WeaponBehavior::Launch(const Vector3& direction) {
    MirelObjectPool* pool = Level().pool.get();
    if (!pool) {
        engine::Log("WeaponBehavior '{}': no object pool to launch from", gameObject()->name);
        return;
    }
    engine::Transform* self = transform();
    engine::GameObject* shot = pool->SpawnPooledObj(
        projectilePoolIndex, self->position() + self->forward() * projSpawnForward,
        self->rotation());
    if (!shot) return;
    if (engine::CapsuleCollider* capsule = PlayerCapsule())
        for (engine::Collider* c : shot->GetComponentsInChildren<engine::Collider>())
            engine::Physics::IgnoreCollision(c, capsule);
    if (auto* body = shot->GetComponent<engine::Rigidbody>()) {
        // A pooled object may still be moving from its last use, and the impulse below would add
        // to that.
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        const float push = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce
                                               : projectileForce;
        body->AddForce(direction * push, engine::ForceMode::Impulse);
        if (projRotUp > 0 || projRotSide > 0) {
            body->SetMaxAngularVelocity(kMaxSpin);
            const Vector3 spin =
                self->up() * engine::Random::Range(projRotSide, 1.5f * projRotSide) +
                self->right() * engine::Random::Range(projRotUp, 1.5f * projRotUp);
            body->AddTorque(spin, engine::ForceMode::Impulse);
        }
    }
    // Holding the throw burns the fuse down. With fuseTime 4, a hold of 0.75 leaves 1.2 s, a full
    // hold 0.2 s and no hold 4.2 s.
    if (auto* fuse = shot->GetComponent<GrenadeObject>())
        fuse->Launch(fuseTime * (1 - fireHoldMult) + kFuseFloor);
    if (Offhand() && PlayerWeaponsComponent) {
        PlayerWeaponsComponent->pullGrenadeState = false;
        PlayerWeaponsComponent->grenadeThrownState = true;
    }
}

void WeaponBehavior::HitObject(const engine::RaycastHit& hit, const Vector3& directionArg,
                               bool isSecondCast) {
    engine::Collider* collider = hit.collider.get();
    if (!collider) return;
    engine::Rigidbody* pushed = hit.rigidbody.get();
    // The divisor depends on the physics step: at 0.02 s it is 2, at 0.01 s it is 1, so a shorter
    // step gets a larger force.
    if (pushed && pushed->useGravity() && !pushed->isKinematic())
        pushed->AddForceAtPosition(directionArg * (float(force) / (Time::fixedDeltaTime * 100)),
                                   hit.point);
    damageAmt = meleeActive ? offhandMeleeDamage : float(damage);

    engine::GameObject* target = collider->gameObject();
    FPSPlayer* player = Player();
    const Vector3 eye = Eye()->position();
    if (target->layer() == layers::Enemies) {
        const Hit shot{.amount = damageAmt,
                       .direction = directionArg,
                       .point = eye,
                       .attacker = transform(),
                       .byPlayer = true,
                       .melee = meleeActive};
        // The hit time moves only when damage was really dealt. In the scenery branch the damage
        // call must stay ahead of the player test, or scenery would take none without a player.
        if (HitEnemy(target, shot, true) > 0 && player) player->UpdateHitTime();
    } else if (DamageScenery(target, damageAmt) && player) {
        player->UpdateHitTime();
    }
    if (isSecondCast) return;
    const bool flesh = target->CompareTag(tags::Flesh);
    if (flesh) ++hitCount;
    // Past the limit, the rest of the shot draws nothing at all, impacts on walls included, until
    // FireOneShot clears the count.
    if (hitCount > kMostFleshEffects) return;
    if (WeaponEffects* effects = EffectsOf(PlayerWeaponsComponent.get()))
        effects->ImpactEffects(hit, flesh);
}

// Called through SpendAmmo, so a shot of many projectiles kicks the view once.
void WeaponBehavior::WeaponKick() {
    FPSPlayer* player = Player();
    if (kickUp <= 0 || !player || !player->MouseLookComponent) return;
    player->MouseLookComponent->recoilY += kickUp;
}

}  // namespace game
