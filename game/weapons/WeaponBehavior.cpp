#include "game/weapons/WeaponBehavior.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Layers.h"
#include "game/common/MissionListener.h"
#include "game/damage/BodyOwner.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/LocationDamage.h"
#include "game/damage/SceneryDamage.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerLinks.h"
#include "game/player/SmoothMouseLook.h"
#include "game/pool/MirelObjectPool.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {
constexpr int kMostFleshEffects = 3;      // per shot; more hits of one shot draw nothing
constexpr float kAudioClockLimit = 0.3f;  // slower guns keep to game time
constexpr float kClockSampleSeconds = 2;
constexpr float kDueFraction = 0.8f;  // of fireRate, the least gap before the next shot is due
constexpr float kJustFiredGrace = 0.2f;
constexpr float kNoReloadSeconds = 2;  // at the start of a level
constexpr float kSprintAxis = 0.75f;
constexpr float kFuseFloor = 0.2f;      // s a grenade burns even when held to the end
constexpr float kMaxSpin = 10;          // rad/s
constexpr float kFlashSeconds = 0.06f;  // the longest a muzzle flash stays up after a shot
}  // namespace

void WeaponBehavior::Describe(engine::TypeInfo<WeaponBehavior>& t) {
    using W = WeaponBehavior;
    t.base<engine::Behaviour>()
        .stat("Instanc", &W::Instanc)
        .field("haveWeapon", &W::haveWeapon)
        .field("cycleSelect", &W::cycleSelect)
        .field("droppable", &W::droppable)
        .field("addsToTotalWeaps", &W::addsToTotalWeaps)
        .field("weaponNumber", &W::weaponNumber)
        .field("unarmed", &W::unarmed)
        .field("ammo", &W::ammo)
        .field("bulletsLeft", &W::bulletsLeft)
        .field("bulletsPerClip", &W::bulletsPerClip)
        .field("bulletsToReload", &W::bulletsToReload)
        .field("maxAmmo", &W::maxAmmo)
        .field("doReload", &W::doReload)
        .field("nonReloadWeapon", &W::nonReloadWeapon)
        .field("damage", &W::damage)
        .field("damageAmt", &W::damageAmt)
        .field("force", &W::force)
        .field("range", &W::range)
        .field("bulletMask", &W::bulletMask)
        .field("liquidMask", &W::liquidMask)
        .field("fireRate", &W::fireRate)
        .field("projectileCount", &W::projectileCount)
        .field("shotSpread", &W::shotSpread)
        .field("useRecoilIncrease", &W::useRecoilIncrease)
        .field("shotsBeforeRecoil", &W::shotsBeforeRecoil)
        .field("aimDirRecoilIncrease", &W::aimDirRecoilIncrease)
        .field("bulletsJustFired", &W::bulletsJustFired)
        .field("hitCount", &W::hitCount)
        .field("shooting", &W::shooting)
        .field("kickUp", &W::kickUp)
        .field("fireModeSelectable", &W::fireModeSelectable)
        .field("semiAuto", &W::semiAuto)
        .field("semiState", &W::semiState)
        .field("burstFire", &W::burstFire)
        .field("burstAndAuto", &W::burstAndAuto)
        .field("burstShots", &W::burstShots)
        .field("burstState", &W::burstState)
        .field("burstShotsFired", &W::burstShotsFired)
        .field("burstHold", &W::burstHold)
        .field("fireModeState", &W::fireModeState)
        .field("projectilePoolIndex", &W::projectilePoolIndex)
        .field("projSpawnForward", &W::projSpawnForward)
        .field("projectileForce", &W::projectileForce)
        .field("pullProjectileForce", &W::pullProjectileForce)
        .field("minimumProjForce", &W::minimumProjForce)
        .field("projRotUp", &W::projRotUp)
        .field("projRotSide", &W::projRotSide)
        .field("fuseTime", &W::fuseTime)
        .field("fireOnRelease", &W::fireOnRelease)
        .field("fireOnReleaseState", &W::fireOnReleaseState)
        .field("doReleaseFire", &W::doReleaseFire)
        .field("pullTime", &W::pullTime)
        .field("pullTimer", &W::pullTimer)
        .field("releaseTime", &W::releaseTime)
        .field("releaseTimer", &W::releaseTimer)
        .field("maxHoldTime", &W::maxHoldTime)
        .field("fireHoldTimer", &W::fireHoldTimer)
        .field("fireHoldMult", &W::fireHoldMult)
        .field("shootStartTime", &W::shootStartTime)
        .field("startTime", &W::startTime)
        .field("readyTime", &W::readyTime)
        .field("readyTimeAmt", &W::readyTimeAmt)
        .field("offhandThrowReadyMod", &W::offhandThrowReadyMod)
        .field("recoveryTime", &W::recoveryTime)
        .field("recoveryTimeAmt", &W::recoveryTimeAmt)
        .field("nextFireTime", &W::nextFireTime)
        .field("lastFireTime", &W::lastFireTime)
        .field("schedulingTime", &W::schedulingTime)
        .field("firingPauseMinimumTime", &W::firingPauseMinimumTime)
        .field("useAudioClock", &W::useAudioClock)
        .field("reloading", &W::reloading)
        .field("reloadTime", &W::reloadTime)
        .field("reloadStartTime", &W::reloadStartTime)
        .field("reloadEndTime", &W::reloadEndTime)
        .field("bulletsNeeded", &W::bulletsNeeded)
        .field("bulletsReloaded", &W::bulletsReloaded)
        .field("sprintReloadState", &W::sprintReloadState)
        .field("reloadLastTime", &W::reloadLastTime)
        .field("meleeSwingDelay", &W::meleeSwingDelay)
        .field("offhandMeleeAttack", &W::offhandMeleeAttack)
        .field("offhandMeleeDamage", &W::offhandMeleeDamage)
        .field("meleeActive", &W::meleeActive)
        .field("meleeAttackTime", &W::meleeAttackTime)
        .field("lastMeleeTime", &W::lastMeleeTime)
        .field("meleeIfNoAmmo", &W::meleeIfNoAmmo)
        .field("zoomIsBlock", &W::zoomIsBlock)
        .field("blockDefenseAmt", &W::blockDefenseAmt)
        .field("blockCoverage", &W::blockCoverage)
        .field("onlyBlockMelee", &W::onlyBlockMelee)
        .field("hitCancelsBlock", &W::hitCancelsBlock)
        .field("fireableUnderwater", &W::fireableUnderwater)
        .field("cantFireState", &W::cantFireState)
        .field("waterFireState", &W::waterFireState)
        .field("canZoom", &W::canZoom)
        .field("canJumpZoom", &W::canJumpZoom)
        .field("useTracers", &W::useTracers)
        .field("fireSnd", &W::fireSnd)
        .field("noammoSnd", &W::noammoSnd)
        .field("reloadSnd", &W::reloadSnd)
        .field("readySnd", &W::readySnd)
        .field("pullSnd", &W::pullSnd)
        .field("meleeSnd", &W::meleeSnd)
        .field("fireVol", &W::fireVol)
        .field("silentShots", &W::silentShots)
        .field("aSource", &W::aSource)
        .field("muzzleFlash", &W::muzzleFlash)
        .field("only_gerenade", &W::only_gerenade)
        .field("PlayerWeaponsComponent", &W::PlayerWeaponsComponent)
        .op("Fire", &W::Fire)
        .op("CheckForReload", &W::CheckForReload)
        .op("InitializeWeapon", &W::InitializeWeapon)
        .op("CancelWeaponPull", &W::CancelWeaponPull)
        .op("CancelReload", &W::CancelReload)
        .op("WeaponKick", &W::WeaponKick);
}

// ---- links and lifecycle ----

void WeaponBehavior::Link() {
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = GetComponentInParent<PlayerWeapons>();
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
}

FPSPlayer* WeaponBehavior::Player() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->FPSPlayerComponent.get() : nullptr;
}
InputControl* WeaponBehavior::Input() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->InputComponent.get() : nullptr;
}
FPSRigidBodyWalker* WeaponBehavior::Walker() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->FPSWalkerComponent.get() : nullptr;
}
engine::Transform* WeaponBehavior::Eye() const {
    PlayerWeapons* rack = PlayerWeaponsComponent.get();
    return rack && rack->mainCamTransform ? rack->mainCamTransform.get() : transform();
}

void WeaponBehavior::Start() {
    Link();
    bulletsLeft =
        meleeSwingDelay > 0 ? bulletsPerClip : engine::Mathf::Clamp(bulletsLeft, 0, bulletsPerClip);
    ammo = engine::Mathf::Clamp(ammo, 0, maxAmmo);
    bulletsToReload = engine::Mathf::Clamp(bulletsToReload, 0, bulletsPerClip);
    shootStartTime = -1;
}

void WeaponBehavior::OnDisable() {
    CancelWeaponPull(false);
    if (muzzleFlash) muzzleFlash->SetActive(false);
    // Put away mid-reload: the switch already settled the bullets; the routine died with it.
    reloading = false;
    shownLeft_ = shownAmmo_ = -1;
}

void WeaponBehavior::InitializeWeapon() {
    Link();
    firingPauseMinimumTime = fireRate;
    if (FPSRigidBodyWalker* walker = Walker()) walker->hideWeapon = !doReload && ammo < 1;
    if (Time::timeSinceLevelLoad > kNoReloadSeconds) {
        startTime = Time::time;
        readyTimeAmt = readyTime * (Offhand() ? offhandThrowReadyMod : 1.0f);
    }
    shownLeft_ = shownAmmo_ = -1;
    // A quick throw was asked for with the grenade key already down: the pull has begun.
    if (Offhand() && fireOnRelease) {
        fireOnReleaseState = true;
        pullTimer = Time::time;
        fireHoldTimer = 0;
        Play(pullSnd);
    }
}

// ---- each frame ----

void WeaponBehavior::Update() {
    FPSPlayer* player = Player();
    if (player && player->hitPoints < 1) return;
    const bool sprinting = Sprinting();
    if (wasSprinting_ && !sprinting) recoveryTime = Time::time;
    wasSprinting_ = sprinting;
    if (reloading && (Hidden() || (sprinting && !Held()))) CancelReload();

    Trigger();
    InputControl* input = Input();
    const bool modePress = input && (input->fireModePress || input->xboxDpadUpPress);
    if (modePress && !fireModePressed_ && fireModeSelectable && !reloading && !sprinting)
        CycleFireMode();
    fireModePressed_ = modePress;
    if (Time::time - shootStartTime > fireRate + kJustFiredGrace) bulletsJustFired = 0;
    shooting = Time::time - shootStartTime < fireRate;
    // The flash is up for a moment after each shot: a third of the fire rate, 60 ms at most.
    if (muzzleFlash && muzzleFlash->activeSelf() &&
        Time::time - shootStartTime >= std::min(kFlashSeconds, 0.33f * fireRate))
        muzzleFlash->SetActive(false);
    WatchReload();
    ShowAmmo();
}

void WeaponBehavior::Trigger() {
    const bool held = Held();
    if (fireOnRelease)
        Release(held);
    else if (burstFire)
        Burst(held);
    else
        AutoOrSemi(held);
    if (held) return;
    semiState = false;
    burstHold = false;
    underwaterClicked_ = false;
    // The audio clock serves only while it moves; it is looked at while the trigger rests.
    if (Time::unscaledTime - clockSampleTime_ >= kClockSampleSeconds) {
        clockMoves_ = Time::unscaledTime != clockSample_;
        clockSample_ = Time::unscaledTime;
        clockSampleTime_ = Time::unscaledTime;
    }
}

void WeaponBehavior::AutoOrSemi(bool held) {
    if (!held) return;
    if (!semiAuto) {
        Fire();
        return;
    }
    if (semiState) return;
    Fire();
    semiState = true;  // spent even when the shot was refused
}

void WeaponBehavior::Burst(bool held) {
    if (held && !burstHold) {
        burstHold = true;
        burstState = true;
        burstShotsFired = 0;
    }
    if (!burstState) return;
    const bool canShoot = bulletsLeft >= 1 && !reloading && !Switching() && Ready();
    if (burstShotsFired < burstShots && canShoot) Fire();
    if (burstShotsFired >= burstShots || !canShoot) burstState = false;
}

void WeaponBehavior::Release(bool held) {
    if (held && !throwPending_) {
        if (!fireOnReleaseState) {
            fireOnReleaseState = true;
            pullTimer = Time::time;
            fireHoldTimer = 0;
            Play(pullSnd);
        }
        fireHoldTimer = std::min(fireHoldTimer + Time::deltaTime, maxHoldTime);
        fireHoldMult = maxHoldTime > 0 ? fireHoldTimer / maxHoldTime : 0;
    } else if (fireOnReleaseState && Time::time - pullTimer >= pullTime && Ready()) {
        // A release before the pull is complete throws as soon as it is.
        fireOnReleaseState = false;
        throwPending_ = true;
        releaseTimer = Time::time;
    }
    if (!throwPending_ || Time::time - releaseTimer < releaseTime) return;
    throwPending_ = false;
    doReleaseFire = true;
    Fire();
    doReleaseFire = false;
}

void WeaponBehavior::CycleFireMode() {
    if (!semiAuto && !burstFire) {
        semiAuto = true;
        fireModeState = 1;
    } else if (semiAuto && burstAndAuto) {
        semiAuto = false;
        burstFire = true;
        fireModeState = 2;
    } else {
        semiAuto = false;
        burstFire = false;
        fireModeState = 0;
    }
    Play(noammoSnd);
}

void WeaponBehavior::ShowAmmo() {
    PlayerWeapons* rack = PlayerWeaponsComponent.get();
    engine::Text* label = rack ? rack->ammoText.get() : nullptr;
    if (!label || (bulletsLeft == shownLeft_ && ammo == shownAmmo_)) return;
    shownLeft_ = bulletsLeft;
    shownAmmo_ = ammo;
    if (unarmed)
        label->text = "";
    else
        label->text =
            doReload ? fmt::format(" {} / {}", bulletsLeft, ammo) : fmt::format(" {}", ammo);
}

// ---- the gates of a shot ----

void WeaponBehavior::Fire() {
    if (meleeSwingDelay > 0 || unarmed) return;
    if (!AmmoGate()) return;
    FPSPlayer* player = Player();
    FPSRigidBodyWalker* walker = Walker();
    if (player && player->holdingBreath && (!fireableUnderwater || (walker && walker->swimming))) {
        if (!underwaterClicked_) Play(noammoSnd);
        underwaterClicked_ = true;
        return;
    }
    if (!ReloadGate() || !SwitchGate() || !Ready() || !CadenceGate()) return;
    Shoot();
}

bool WeaponBehavior::AmmoGate() {
    if (doReload ? bulletsLeft < 1 : ammo < 1) return false;
    return !(semiAuto && semiState);
}

bool WeaponBehavior::ReloadGate() {
    if (!reloading) return true;
    const bool shellByShell = bulletsToReload < bulletsPerClip;
    if (!shellByShell || bulletsReloaded < 2 * bulletsToReload ||
        Time::time - reloadEndTime < reloadTime)
        return false;
    StopRoutine("Reload");
    reloading = false;
    return true;
}

bool WeaponBehavior::SwitchGate() const {
    const bool blocked = Switching() || Sprinting() || Time::time < recoveryTime + recoveryTimeAmt;
    return !blocked || doReleaseFire;
}

bool WeaponBehavior::Ready() const {
    return Time::time > startTime + readyTimeAmt;
}

float WeaponBehavior::CadenceClock() {
    const bool audio = fireRate < kAudioClockLimit && clockMoves_;
    if (useAudioClock && !audio) lastFireTime = nextFireTime = 0;
    useAudioClock = audio;
    return audio ? Time::unscaledTime : Time::time;
}

bool WeaponBehavior::CadenceGate() {
    const float clock = CadenceClock();
    if (lastFireTime + kDueFraction * fireRate > clock) return false;
    if (clock - lastFireTime > firingPauseMinimumTime) nextFireTime = clock;
    // The audio clock ignores slow motion; game time must have moved on as well.
    if (Time::timeScale < 1 && Time::time <= shootStartTime + fireRate) return false;
    return nextFireTime - schedulingTime < clock;
}

// ---- the shot ----

void WeaponBehavior::Shoot() {
    Play(fireSnd, fireVol, engine::Random::Range(0.96f, 1.0f));
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    if (bulletsToReload < bulletsPerClip) bulletsReloaded = 0;
    StopRoutine("FireOneShot");
    StartRoutine(FireOneShot(), "FireOneShot");
    if (reloading) {
        StopRoutine("Reload");
        reloading = false;
    }
    bulletsJustFired += 1;
    if (muzzleFlash) {
        // Turned a golden angle about the barrel at each shot, so that no two flashes in a row
        // look the same (and the game's random sequence is left alone).
        flashTurn_ = std::fmod(flashTurn_ + 137.5f, 360.0f);
        muzzleFlash->transform()->localRotation =
            engine::AngleAxis(flashTurn_, engine::Vec3::forward);
        muzzleFlash->SetActive(true);
    }
    shootStartTime = Time::time;
    shooting = true;
}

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
    fireHoldTimer = 0;
    fireHoldMult = 0;
    co_return;
}

void WeaponBehavior::SpendAmmo() {
    WeaponKick();
    if (burstState) burstShotsFired += 1;
    if (doReload) {
        bulletsLeft -= 1;
        return;
    }
    ammo -= 1;
    if (!only_gerenade) return;
    Mission().GrenadeSpent();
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
        k = bulletsJustFired > shotsBeforeRecoil
                ? std::pow(float(bulletsJustFired + 1 - shotsBeforeRecoil),
                           1.2f / aimDirRecoilIncrease)
                : 1.2f;
    }
    const float u = engine::Random::value(), v = engine::Random::value();
    const Vector3 local{k * spread * (1 - 2 * u), k * spread * (1 - 2 * v), 1};
    return glm::normalize(transform()->rotation() * local);
}

void WeaponBehavior::CastRay(const Vector3& direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(Eye()->position(), direction, hit, range, bulletMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    HitObject(hit, direction, false);
    engine::Collider* surface = hit.collider.get();
    if (!surface || !surface->CompareTag(tags::Water)) return;
    engine::RaycastHit below;
    if (engine::Physics::Raycast(hit.point, direction, below, range, liquidMask,
                                 engine::QueryTriggerInteraction::Ignore))
        HitObject(below, direction, true);
}

void WeaponBehavior::Launch(const Vector3& direction) {
    MirelObjectPool* pool = MirelObjectPool::instance.get();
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
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        const float push = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce
                                               : projectileForce;
        body->AddForce(direction * push, engine::ForceMode::Impulse);
        if (projRotUp > 0 || projRotSide > 0) {
            body->maxAngularVelocity = kMaxSpin;
            const Vector3 spin =
                self->up() * engine::Random::Range(projRotSide, 1.5f * projRotSide) +
                self->right() * engine::Random::Range(projRotUp, 1.5f * projRotUp);
            body->AddTorque(spin, engine::ForceMode::Impulse);
        }
    }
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
    if (pushed && pushed->useGravity && !pushed->isKinematic)
        pushed->AddForceAtPosition(directionArg * (float(force) / (Time::fixedDeltaTime * 100)),
                                   hit.point);
    damageAmt = meleeActive ? offhandMeleeDamage : float(damage);

    engine::GameObject* target = collider->gameObject();
    FPSPlayer* player = Player();
    const Vector3 eye = Eye()->position();
    if (target->layer == layers::Enemies) {
        BodyOwner* ai = target->GetComponent<BodyOwner>();
        if (auto* body = target->GetComponent<CharacterDamage>(); body && ai && ai->enabled()) {
            body->ApplyDamage(damageAmt, directionArg, eye, transform(), true, false);
            if (player) player->UpdateHitTime();
        }
        if (auto* zone = target->GetComponent<LocationDamage>();
            zone && zone->AIComponent && zone->AIComponent->enabled()) {
            zone->ApplyDamage(damageAmt, directionArg, eye, transform(), true, false);
            if (player) player->UpdateHitTime();
        }
    } else if (DamageScenery(target, damageAmt) && player) {
        player->UpdateHitTime();
    }
    if (isSecondCast) return;
    const bool flesh = target->CompareTag(tags::Flesh);
    if (flesh) ++hitCount;
    if (hitCount > kMostFleshEffects) return;
    PlayerWeapons* rack = PlayerWeaponsComponent.get();
    if (auto* effects = rack ? rack->GetComponent<WeaponEffects>() : nullptr)
        effects->ImpactEffects(hit, flesh);
}

void WeaponBehavior::WeaponKick() {
    FPSPlayer* player = Player();
    if (kickUp <= 0 || !player || !player->MouseLookComponent) return;
    player->MouseLookComponent->recoilY += kickUp;
}

// ---- reloading ----

void WeaponBehavior::WatchReload() {
    InputControl* input = Input();
    if (input && input->reloadPress) CheckForReload();
    const bool empty = doReload && bulletsLeft < 1;
    if (empty && Time::time - shootStartTime > fireRate && ammo > 0 && !reloading && !Switching() &&
        !Hidden() && Ready())
        StartRoutine(Reload(), "Reload");
}

bool WeaponBehavior::CheckForReload() {
    InputControl* input = Input();
    if (!input || !input->reloadPress || input->fireHold || reloading || ammo <= 0 || !doReload ||
        bulletsLeft >= bulletsPerClip || Time::time - shootStartTime <= fireRate)
        return false;
    StartRoutine(Reload(), "Reload");
    return reloading;
}

engine::Routine WeaponBehavior::Reload() {
    InputControl* input = Input();
    const bool sprintingFast =
        Sprinting() && input && input->moveX > kSprintAxis && input->moveY > kSprintAxis;
    if (meleeActive || Hidden() || Time::timeSinceLevelLoad < kNoReloadSeconds || sprintingFast ||
        ammo < 1)
        co_return;
    if (FPSPlayer* player = Player()) player->zoomed = false;
    reloading = true;
    reloadStartTime = Time::time;
    burstState = false;
    burstShotsFired = 0;
    bulletsReloaded = 0;
    Play(reloadSnd);
    if (bulletsToReload >= bulletsPerClip) {
        co_await engine::Wait(reloadTime);
        LoadMagazine();
    } else {
        do co_await engine::Wait(reloadTime);
        while (LoadShells());
    }
    reloading = false;
}

void WeaponBehavior::LoadMagazine() {
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (ammo >= bulletsNeeded) {
        ammo -= bulletsNeeded;
        bulletsLeft = bulletsPerClip;
    } else {
        bulletsLeft += ammo;
        ammo = 0;
    }
    reloadEndTime = Time::time;
}

// One pass of a shell-by-shell reload; false when it found nothing to load. So the reload ends
// with a pass of its own after the last shell (the pump), Fire still refused meanwhile. A
// reserve that runs dry ends it the same way, rather than passing for ever.
bool WeaponBehavior::LoadShells() {
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (bulletsNeeded <= 0 || ammo < 1) return false;
    const int pass = std::min({bulletsToReload, bulletsNeeded, ammo});
    bulletsLeft += pass;
    ammo -= pass;
    bulletsReloaded += pass;
    reloadEndTime = Time::time;
    return true;
}

void WeaponBehavior::CancelReload() {
    if (!reloading) return;
    StopRoutine("Reload");
    // A magazine more than half in goes in at once; one taken out earlier loads nothing.
    if (bulletsToReload >= bulletsPerClip && Time::time - reloadStartTime > 0.5f * reloadTime)
        LoadMagazine();
    reloading = false;
}

void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
    (void)neutralAnim;  // the pose returns with the next draw
    fireOnReleaseState = false;
    throwPending_ = false;
    fireHoldTimer = 0;
    fireHoldMult = 0;
}

// ---- small questions ----

void WeaponBehavior::Play(const engine::Ref<engine::AudioClip>& clip, float volume, float pitch) {
    engine::AudioSource* source = aSource.get();
    if (!clip || !source || !source->isActiveAndEnabled()) return;
    source->pitch = pitch;
    source->PlayOneShot(clip, volume);
}

bool WeaponBehavior::Held() const {
    InputControl* input = Input();
    if (!input) return false;
    return Offhand() ? input->grenadeHold : input->fireHold;
}

bool WeaponBehavior::Offhand() const {
    PlayerWeapons* rack = PlayerWeaponsComponent.get();
    return rack && rack->offhandThrowActive && rack->GrenadeWeaponBehaviorComponent.get() == this;
}

bool WeaponBehavior::Sprinting() const {
    return Walker() && Walker()->sprintActive;
}
bool WeaponBehavior::Hidden() const {
    return Walker() && Walker()->hideWeapon;
}
bool WeaponBehavior::Switching() const {
    return PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
}

}  // namespace game
