#pragma once
// One slot of the player's weapon rack: its ammunition, its trigger and fire modes, the gates a
// shot must pass, the shot itself (rays from the camera or a projectile from the pool), the
// hits it hands to the damage model, and reloading. Only the held slot's object is active, so
// only the held weapon reads the trigger.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/common/Layers.h"
#include "game/player/HeldWeapon.h"

namespace game {

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;

class WeaponBehavior : public engine::Behaviour, public HeldWeapon {
public:
    ENGINE_TYPE(WeaponBehavior);

    // The weapon in the player's hands, set whenever a slot becomes the held one.
    static inline engine::Ref<WeaponBehavior> Instanc;

    // ---- ownership ----
    bool haveWeapon = false;
    bool cycleSelect = true;  // reached by next/previous weapon
    bool droppable = true;
    bool addsToTotalWeaps = true;
    int weaponNumber = 0;  // its slot, set by the rack
    bool unarmed = false;  // the empty-handed slot

    // ---- ammunition ----
    int ammo = 150;  // reserve; the count itself for weapons without reload
    int bulletsLeft = 0;
    int bulletsPerClip = 30;
    int bulletsToReload = 50;  // per reload pass; fewer than bulletsPerClip loads shell by shell
    int maxAmmo = 999;
    bool doReload = true;  // false: fires from ammo directly, as thrown weapons do
    bool nonReloadWeapon = false;

    // ---- damage ----
    int damage = 10;
    float damageAmt = 0;  // of the current hit
    int force = 200;      // push on bodies that are hit
    float range = 100;
    int bulletMask = masks::Bullets;
    int liquidMask = masks::BulletsBelowWater;  // bulletMask without the water layer

    // ---- firing ----
    float fireRate = 0.097f;  // s per shot
    int projectileCount = 1;  // rays per shot
    float shotSpread = 0;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float aimDirRecoilIncrease = 2;
    int bulletsJustFired = 0;  // shots in a row
    int hitCount = 0;          // "Flesh" hits of the current shot
    bool shooting = false;
    float kickUp = 0;  // degrees of view recoil per shot

    // ---- fire modes ----
    bool fireModeSelectable = false;
    bool semiAuto = false;
    bool semiState = false;  // a semi-automatic press was spent
    bool burstFire = false;
    bool burstAndAuto = false;  // the mode cycle includes burst
    int burstShots = 3;
    bool burstState = false;  // a burst is running
    int burstShotsFired = 0;
    bool burstHold = false;  // the press that started the burst is still held
    int fireModeState = 0;   // 0 automatic, 1 semi-automatic, 2 burst

    // ---- projectiles ----
    int projectilePoolIndex = 0;  // 0: hitscan; otherwise the pool entry launched
    float projSpawnForward = 0.5f;
    float projectileForce = 0;
    bool pullProjectileForce = false;  // a longer hold throws farther
    float minimumProjForce = 1.5f;
    float projRotUp = 0, projRotSide = 0;  // spin of a launched projectile
    float fuseTime = 2;                    // s, for a launched grenade held for no time

    // ---- throwing ----
    bool fireOnRelease = false;
    bool fireOnReleaseState = false;  // pulled and held
    bool doReleaseFire = false;       // the shot is the throw of a release
    float pullTime = 0.5f, pullTimer = 0;
    float releaseTime = 0.5f, releaseTimer = 0;
    float maxHoldTime = 3, fireHoldTimer = 0, fireHoldMult = 0;

    // ---- timing (game time unless said) ----
    float shootStartTime = -16;
    float startTime = 0;  // when it was drawn
    float readyTime = 0.6f, readyTimeAmt = 0;
    float offhandThrowReadyMod = 0.4f;
    float recoveryTime = -10, recoveryTimeAmt = 0.4f;  // after sprinting
    float nextFireTime = 0, lastFireTime = 0;          // on the cadence clock
    float schedulingTime = 0.1f;
    float firingPauseMinimumTime = 0.097f;
    bool useAudioClock = false;  // the cadence clock in use

    // ---- reloading ----
    bool reloading = false;
    float reloadTime = 1.75f, reloadStartTime = 0, reloadEndTime = 0;
    int bulletsNeeded = 0, bulletsReloaded = 0;
    bool sprintReloadState = false;
    float reloadLastTime = 1.2f;

    // ---- melee, blocking, underwater: authored off in this game's weapons ----
    float meleeSwingDelay = 0;  // more than 0 marks a melee weapon
    bool offhandMeleeAttack = false;
    float offhandMeleeDamage = 100;
    bool meleeActive = false;
    float meleeAttackTime = 0.3f, lastMeleeTime = 0;
    bool meleeIfNoAmmo = false;
    bool zoomIsBlock = false;
    float blockDefenseAmt = 0.5f, blockCoverage = 0.45f;
    bool onlyBlockMelee = false, hitCancelsBlock = true;
    bool fireableUnderwater = true, cantFireState = false, waterFireState = false;
    bool canZoom = true;
    bool canJumpZoom = false;  // a jump is allowed while aiming
    bool useTracers = false;

    // ---- sounds and looks ----
    engine::Ref<engine::AudioClip> fireSnd, noammoSnd, reloadSnd, readySnd, pullSnd, meleeSnd;
    float fireVol = 0.9f;
    bool silentShots = false;                  // soldiers do not hear its shots
    engine::Ref<engine::AudioSource> aSource;  // own when unset
    engine::Ref<engine::GameObject> muzzleFlash;

    // This weapon is the grenade whose count the mission controller keeps.
    bool only_gerenade = false;

    engine::Ref<PlayerWeapons>
        PlayerWeaponsComponent;  // the rack; the player is reached through it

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
