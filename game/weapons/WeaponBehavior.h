#pragma once
// One slot of the player's weapon rack: its ammunition, its trigger and fire modes, the gates a
// shot must pass, the shot itself (rays from the camera or a projectile from the pool), the
// hits it hands to the damage model, and reloading. Only the held slot's object is active, so
// only the held weapon reads the trigger.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/common/Layers.h"
#include "game/player/HeldWeapon.h"

namespace game {

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;

// The rack; the player is reached through it.
#define WEAPON_LINKS(X) X(engine::Ref<PlayerWeapons>, PlayerWeaponsComponent, {})

// Ownership
#define WEAPON_OWNERSHIP(X)                                          \
    X(bool, haveWeapon, false)                                       \
    X(bool, cycleSelect, true) /* reached by next/previous weapon */ \
    X(bool, droppable, true)                                         \
    X(bool, addsToTotalWeaps, true)                                  \
    X(int, weaponNumber, 0) /* its slot, set by the rack */          \
    X(bool, unarmed, false) /* the empty-handed slot */

// Ammunition
#define WEAPON_AMMUNITION(X)                                                            \
    X(int, ammo, 150) /* reserve; the count itself for weapons without reload */        \
    X(int, bulletsLeft, 0)                                                              \
    X(int, bulletsPerClip, 30)                                                          \
    X(int, bulletsToReload,                                                             \
      50) /* per reload pass; fewer than bulletsPerClip loads shell by shell */         \
    X(int, maxAmmo, 999)                                                                \
    X(bool, doReload, true) /* false: fires from ammo directly, as thrown weapons do */ \
    X(bool, nonReloadWeapon, false)

// Damage
#define WEAPON_DAMAGE(X)                                     \
    X(int, damage, 10)                                       \
    X(float, damageAmt, 0) /* of the current hit */          \
    X(int, force, 200)     /* push on bodies that are hit */ \
    X(float, range, 100)                                     \
    X(int, bulletMask, masks::Bullets)                       \
    X(int, liquidMask, masks::BulletsBelowWater) /* bulletMask without the water layer */

// Firing
#define WEAPON_FIRING(X)                                               \
    X(float, fireRate, 0.097f) /* s per shot */                        \
    X(int, projectileCount, 1) /* rays per shot */                     \
    X(float, shotSpread, 0)                                            \
    X(bool, useRecoilIncrease, false)                                  \
    X(int, shotsBeforeRecoil, 4)                                       \
    X(float, aimDirRecoilIncrease, 2)                                  \
    X(int, bulletsJustFired, 0) /* shots in a row */                   \
    X(int, hitCount, 0)         /* "Flesh" hits of the current shot */ \
    X(bool, shooting, false)                                           \
    X(float, kickUp, 0) /* degrees of view recoil per shot */

// Fire modes
#define WEAPON_FIRE_MODES(X)                                                       \
    X(bool, fireModeSelectable, false)                                             \
    X(bool, semiAuto, false)                                                       \
    X(bool, semiState, false) /* a semi-automatic press was spent */               \
    X(bool, burstFire, false)                                                      \
    X(bool, burstAndAuto, false) /* the mode cycle includes burst */               \
    X(int, burstShots, 3)                                                          \
    X(bool, burstState, false) /* a burst is running */                            \
    X(int, burstShotsFired, 0)                                                     \
    X(bool, burstHold, false) /* the press that started the burst is still held */ \
    X(int, fireModeState, 0)  /* 0 automatic, 1 semi-automatic, 2 burst */

// Projectiles
#define WEAPON_PROJECTILES(X)                                                          \
    X(int, projectilePoolIndex, 0) /* 0: hitscan; otherwise the pool entry launched */ \
    X(float, projSpawnForward, 0.5f)                                                   \
    X(float, projectileForce, 0)                                                       \
    X(bool, pullProjectileForce, false) /* a longer hold throws farther */             \
    X(float, minimumProjForce, 1.5f)                                                   \
    X(float, projRotUp, 0)                                                             \
    X(float, projRotSide, 0) /* spin of a launched projectile */                       \
    X(float, fuseTime, 2)    /* s, for a launched grenade held for no time */

// Throwing
#define WEAPON_THROWING(X)                                                      \
    X(bool, fireOnRelease, false)                                               \
    X(bool, fireOnReleaseState, false) /* pulled and held */                    \
    X(bool, doReleaseFire, false)      /* the shot is the throw of a release */ \
    X(float, pullTime, 0.5f)                                                    \
    X(float, pullTimer, 0)                                                      \
    X(float, releaseTime, 0.5f)                                                 \
    X(float, releaseTimer, 0)                                                   \
    X(float, maxHoldTime, 3)                                                    \
    X(float, fireHoldTimer, 0)                                                  \
    X(float, fireHoldMult, 0)

// Timing (game time unless said)
#define WEAPON_TIMING(X)                                  \
    X(float, shootStartTime, -16)                         \
    X(float, startTime, 0) /* when it was drawn */        \
    X(float, readyTime, 0.6f)                             \
    X(float, readyTimeAmt, 0)                             \
    X(float, offhandThrowReadyMod, 0.4f)                  \
    X(float, recoveryTime, -10)                           \
    X(float, recoveryTimeAmt, 0.4f) /* after sprinting */ \
    X(float, nextFireTime, 0)                             \
    X(float, lastFireTime, 0) /* on the cadence clock */  \
    X(float, schedulingTime, 0.1f)                        \
    X(float, firingPauseMinimumTime, 0.097f)              \
    X(bool, useAudioClock, false) /* the cadence clock in use */

// Reloading
#define WEAPON_RELOADING(X)           \
    X(bool, reloading, false)         \
    X(float, reloadTime, 1.75f)       \
    X(float, reloadStartTime, 0)      \
    X(float, reloadEndTime, 0)        \
    X(int, bulletsNeeded, 0)          \
    X(int, bulletsReloaded, 0)        \
    X(bool, sprintReloadState, false) \
    X(float, reloadLastTime, 1.2f)

// Melee, blocking, underwater: authored off in this game's weapons
#define WEAPON_MELEE(X)                                                 \
    X(float, meleeSwingDelay, 0) /* more than 0 marks a melee weapon */ \
    X(bool, offhandMeleeAttack, false)                                  \
    X(float, offhandMeleeDamage, 100)                                   \
    X(bool, meleeActive, false)                                         \
    X(float, meleeAttackTime, 0.3f)                                     \
    X(float, lastMeleeTime, 0)                                          \
    X(bool, meleeIfNoAmmo, false)                                       \
    X(bool, zoomIsBlock, false)                                         \
    X(float, blockDefenseAmt, 0.5f)                                     \
    X(float, blockCoverage, 0.45f)                                      \
    X(bool, onlyBlockMelee, false)                                      \
    X(bool, hitCancelsBlock, true)                                      \
    X(bool, fireableUnderwater, true)                                   \
    X(bool, cantFireState, false)                                       \
    X(bool, waterFireState, false)                                      \
    X(bool, canZoom, true)                                              \
    X(bool, canJumpZoom, false) /* a jump is allowed while aiming */    \
    X(bool, useTracers, false)

// Sounds and looks
#define WEAPON_SOUNDS_AND_LOOKS(X)                                                        \
    X(engine::Ref<engine::AudioClip>, fireSnd, {})                                        \
    X(engine::Ref<engine::AudioClip>, noammoSnd, {})                                      \
    X(engine::Ref<engine::AudioClip>, reloadSnd, {})                                      \
    X(engine::Ref<engine::AudioClip>, readySnd, {})                                       \
    X(engine::Ref<engine::AudioClip>, pullSnd, {})                                        \
    X(engine::Ref<engine::AudioClip>, meleeSnd, {})                                       \
    X(float, fireVol, 0.9f)                                                               \
    X(bool, silentShots, false)                      /* soldiers do not hear its shots */ \
    X(engine::Ref<engine::AudioSource>, aSource, {}) /* own when unset */                 \
    X(engine::Ref<engine::GameObject>, muzzleFlash, {})                                   \
    /* This weapon is the grenade whose count the mission controller keeps. */            \
    X(bool, only_gerenade, false)

class WeaponBehavior : public engine::Behaviour, public HeldWeapon {
public:
    ENGINE_TYPE(WeaponBehavior);
    ENGINE_FIELDS(WEAPON_LINKS)
    ENGINE_FIELDS(WEAPON_OWNERSHIP)
    ENGINE_FIELDS(WEAPON_AMMUNITION)
    ENGINE_FIELDS(WEAPON_DAMAGE)
    ENGINE_FIELDS(WEAPON_FIRING)
    ENGINE_FIELDS(WEAPON_FIRE_MODES)
    ENGINE_FIELDS(WEAPON_PROJECTILES)
    ENGINE_FIELDS(WEAPON_THROWING)
    ENGINE_FIELDS(WEAPON_TIMING)
    ENGINE_FIELDS(WEAPON_RELOADING)
    ENGINE_FIELDS(WEAPON_MELEE)
    ENGINE_FIELDS(WEAPON_SOUNDS_AND_LOOKS)

    // The weapon in the player's hands, set whenever a slot becomes the held one.
    static inline engine::Ref<WeaponBehavior> Instanc;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // One trigger request: a shot goes out when every gate allows it.
    void Fire();
    void HitObject(const engine::RaycastHit& hit, const engine::Vector3& directionArg,
                   bool isSecondCast);
    // Starts a reload under the manual conditions; true when it did.
    bool CheckForReload() override;

    // ---- as the player sees it (HeldWeapon) ----
    bool CanZoom() const override { return canZoom; }
    bool CanJumpZoom() const override { return canJumpZoom; }
    bool MeleeActive() const override { return meleeActive; }
    bool Reloading() const override { return reloading; }
    bool ZoomIsBlock() const override { return zoomIsBlock; }
    bool HitCancelsBlock() const override { return hitCancelsBlock; }
    bool OnlyBlockMelee() const override { return onlyBlockMelee; }
    float BlockDefense() const override { return blockDefenseAmt; }
    float BlockCoverage() const override { return blockCoverage; }
    float ShootStartTime() const override { return shootStartTime; }
    float FireRate() const override { return fireRate; }
    // The reload itself, run as the routine "Reload"; refused in the level's first 2 s, while
    // the weapon is hidden or swung, while sprinting fast and without reserve.
    engine::Routine Reload();
    engine::Vector3 SprayDirection();
    // Readies the weapon after it was drawn; an offhand throw draws faster.
    void InitializeWeapon();
    void CancelWeaponPull(bool neutralAnim);
    void CancelReload();
    void WeaponKick();
    // Whether the trigger may fire now: drawn and ready, not reloading, not switching.
    bool Ready() const;

private:
    friend class PlayerWeapons;
    static constexpr float kNoReloadSeconds = 2;  // at the start of a level
    void Link();
    void Trigger();
    void AutoOrSemi(bool held);
    void Burst(bool held);
    void Release(bool held);
    void CycleFireMode();
    void WatchReload();
    void ShowAmmo();
    bool AmmoGate();
    bool ReloadGate();
    bool SwitchGate() const;
    bool CadenceGate();
    float CadenceClock();
    void Shoot();
    engine::Routine FireOneShot();
    void SpendAmmo();
    void CastRay(const engine::Vector3& direction);
    void Launch(const engine::Vector3& direction);
    void LoadMagazine();
    bool LoadShells();
    void Play(const engine::Ref<engine::AudioClip>& clip, float volume = 1, float pitch = 1);
    FPSPlayer* Player() const;
    InputControl* Input() const;
    FPSRigidBodyWalker* Walker() const;
    engine::Transform* Eye() const;  // where shots start: the camera
    bool Held() const;
    bool Sprinting() const;
    bool Hidden() const;
    bool Switching() const;
    bool Offhand() const;

    // Cadence clock sampling (the audio clock is used only while it moves).
    float clockSample_ = -1, clockSampleTime_ = -100;
    bool clockMoves_ = true;
    bool throwPending_ = false;  // released, the throw goes out after releaseTime
    bool underwaterClicked_ = false;
    bool fireModePressed_ = false;
    bool wasSprinting_ = false;
    float flashTurn_ = 0;  // degrees the muzzle flash is turned about the barrel
    int shownLeft_ = -1, shownAmmo_ = -1;
};

}  // namespace game
