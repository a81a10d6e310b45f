// The held weapon's life and trigger: its description, links, drawing and readying, the frame,
// the fire modes and the gates a shot must pass. The shot itself is in WeaponShot.cpp, reloading
// in WeaponReload.cpp.
#include "game/weapons/WeaponBehavior.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/weapons/PlayerWeapons.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kAudioClockLimit = 0.3f;  // slower guns keep to game time
constexpr float kClockSampleSeconds = 2;
// At the default fireRate of 0.097 s the least gap is 0.8 * 0.097, about 0.078 s.
constexpr float kDueFraction = 0.8f;  // of fireRate, the least gap before the next shot is due
constexpr float kJustFiredGrace = 0.2f;
constexpr float kFlashSeconds = 0.06f;  // the longest a muzzle flash stays up after a shot
}  // namespace

void WeaponBehavior::Describe(engine::TypeInfo<WeaponBehavior>& t) {
    using W = WeaponBehavior;
    t.base<engine::Behaviour>()
        .stat("Instanc", &W::Instanc)
        .op("Fire", &W::Fire)
        .op("CheckForReload", &W::CheckForReload)
        .op("InitializeWeapon", &W::InitializeWeapon)
        .op("CancelWeaponPull", &W::CancelWeaponPull)
        .op("CancelReload", &W::CancelReload)
        .op("WeaponKick", &W::WeaponKick);
    // Each field group of the header has its own line here, so a new group needs one too.
    ENGINE_DESCRIBE(t, WEAPON_LINKS);
    ENGINE_DESCRIBE(t, WEAPON_OWNERSHIP);
    ENGINE_DESCRIBE(t, WEAPON_AMMUNITION);
    ENGINE_DESCRIBE(t, WEAPON_DAMAGE);
    ENGINE_DESCRIBE(t, WEAPON_FIRING);
    ENGINE_DESCRIBE(t, WEAPON_FIRE_MODES);
    ENGINE_DESCRIBE(t, WEAPON_PROJECTILES);
    ENGINE_DESCRIBE(t, WEAPON_THROWING);
    ENGINE_DESCRIBE(t, WEAPON_TIMING);
    ENGINE_DESCRIBE(t, WEAPON_RELOADING);
    ENGINE_DESCRIBE(t, WEAPON_MELEE);
    ENGINE_DESCRIBE(t, WEAPON_SOUNDS_AND_LOOKS);
}

// ---- links and lifecycle ----

void WeaponBehavior::Link() {
    // Only unset links are filled, so authored ones stay and both Start and InitializeWeapon can
    // call this.
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = GetComponentInParent<PlayerWeapons>();
    if (!aSource) aSource = GetComponent<engine::AudioSource>();
}

// Player, input and walker are reached through the rack and are null without it, so callers check
// first.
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
    // A melee weapon starts full; for the others the authored count is brought into the magazine's
    // range.
    bulletsLeft =
        meleeSwingDelay > 0 ? bulletsPerClip : engine::Mathf::Clamp(bulletsLeft, 0, bulletsPerClip);
    ammo = engine::Mathf::Clamp(ammo, 0, maxAmmo);
    // The clamp also settles the kind of reload: 50 per pass with a magazine of 30 becomes 30,
    // which ReloadGate takes as a whole magazine and not shell by shell.
    bulletsToReload = engine::Mathf::Clamp(bulletsToReload, 0, bulletsPerClip);
    shootStartTime = -1;
}

void WeaponBehavior::OnDisable() {
    CancelWeaponPull(false);
    if (muzzleFlash) muzzleFlash->SetActive(false);
    // Put away mid-reload: the switch already settled the bullets; the routine died with it.
    reloading = false;
    // No clamped count is -1, so the next ShowAmmo is sure to rewrite the label the slots share.
    shownLeft_ = shownAmmo_ = -1;
}

void WeaponBehavior::InitializeWeapon() {
    Link();
    firingPauseMinimumTime = fireRate;
    // Hides a weapon without reload that has run out, and clears the flag for any other weapon
    // drawn.
    if (FPSRigidBodyWalker* walker = Walker()) walker->hideWeapon = !doReload && ammo < 1;
    // During the level's first 2 s the ready times stay as they were, 0 by default, so the
    // starting weapon has no draw delay. Later a default draw takes 0.6 s, or 0.6 * 0.4 = 0.24 s
    // for an offhand throw.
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
    // Marks the frame the sprint ended; SwitchGate counts recoveryTimeAmt from here.
    if (wasSprinting_ && !sprinting) recoveryTime = Time::time;
    wasSprinting_ = sprinting;
    // A sprint leaves the reload running while the trigger is held; a hidden weapon loses it
    // either way.
    if (reloading && (Hidden() || (sprinting && !Held()))) CancelReload();

    Trigger();
    InputControl* input = Input();
    const bool modePress = input && (input->fireModePress || input->xboxDpadUpPress);
    if (modePress && !fireModePressed_ && fireModeSelectable && !reloading && !sprinting)
        CycleFireMode();
    // Kept even when the change was refused, so a button held through a reload does not switch
    // modes once it ends.
    fireModePressed_ = modePress;
    // A row of shots ends after a gap of fireRate plus 0.2 s, about 0.3 s at the default rate.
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
    // The handlers also run with the trigger up, since a throw goes out after the release and a
    // burst outlasts its press.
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
    // The shot is asked for before semiState is set, because AmmoGate refuses a semi-automatic
    // shot once it is.
    Fire();
    semiState = true;  // spent even when the shot was refused
}

void WeaponBehavior::Burst(bool held) {
    // burstHold lets one press start one burst; the trigger must come up before the next.
    if (held && !burstHold) {
        burstHold = true;
        burstState = true;
        burstShotsFired = 0;
    }
    if (!burstState) return;
    const bool canShoot = bulletsLeft >= 1 && !reloading && !Switching() && Ready();
    // Asks every frame and leaves the spacing to CadenceGate. An empty magazine, a reload or a
    // switch ends the burst early, so 2 bullets left cut a burst of 3 short.
    if (burstShotsFired < burstShots && canShoot) Fire();
    if (burstShotsFired >= burstShots || !canShoot) burstState = false;
}

void WeaponBehavior::Release(bool held) {
    // No new pull starts while a throw is on its way.
    if (held && !throwPending_) {
        if (!fireOnReleaseState) {
            fireOnReleaseState = true;
            pullTimer = Time::time;
            fireHoldTimer = 0;
            Play(pullSnd);
        }
        // The hold is capped at maxHoldTime, which keeps fireHoldMult in 0 to 1: 1.5 s of 3 gives
        // 0.5.
        fireHoldTimer = std::min(fireHoldTimer + Time::deltaTime, maxHoldTime);
        fireHoldMult = maxHoldTime > 0 ? fireHoldTimer / maxHoldTime : 0;
    } else if (fireOnReleaseState && Time::time - pullTimer >= pullTime && Ready()) {
        // A release before the pull is complete throws as soon as it is.
        fireOnReleaseState = false;
        throwPending_ = true;
        releaseTimer = Time::time;
    }
    // With the default times, a quick tap throws about 1 s after the press: 0.5 s to finish the
    // pull and 0.5 s for the release.
    if (!throwPending_ || Time::time - releaseTimer < releaseTime) return;
    throwPending_ = false;
    // The flag lets this one shot through SwitchGate during a switch or sprint, and is cleared at
    // once so that no other shot gets the exemption.
    doReleaseFire = true;
    Fire();
    doReleaseFire = false;
}

void WeaponBehavior::CycleFireMode() {
    // The order is automatic, semi-automatic, burst when burstAndAuto is set, then automatic
    // again.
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
    // The text is built only when a count changed, not every frame.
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
    // Swimming with held breath blocks even weapons that are fireable underwater. The click sounds
    // once per press, as Trigger clears its flag when the trigger comes up.
    if (player && player->holdingBreath && (!fireableUnderwater || (walker && walker->swimming))) {
        if (!underwaterClicked_) Play(noammoSnd);
        underwaterClicked_ = true;
        return;
    }
    // The order matters: CadenceGate may move nextFireTime, so it comes last and a request refused
    // earlier leaves the schedule alone.
    if (!ReloadGate() || !SwitchGate() || !Ready() || !CadenceGate()) return;
    Shoot();
}

bool WeaponBehavior::AmmoGate() {
    // Only the magazine counts for a weapon that reloads; a full reserve does not let it fire.
    if (doReload ? bulletsLeft < 1 : ammo < 1) return false;
    return !(semiAuto && semiState);
}

bool WeaponBehavior::ReloadGate() {
    if (!reloading) return true;
    const bool shellByShell = bulletsToReload < bulletsPerClip;
    // Only a shell-by-shell reload can be broken off by a shot, and not before two passes' worth
    // is in (2 when loading singly) and reloadTime has passed since reloadEndTime.
    if (!shellByShell || bulletsReloaded < 2 * bulletsToReload ||
        Time::time - reloadEndTime < reloadTime)
        return false;
    // Clearing the flag alone would leave the routine running.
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
    // Times taken on one clock mean nothing on the other: a last shot at 100 s unscaled would
    // block firing until game time, say at 60 s, caught up.
    if (useAudioClock && !audio) lastFireTime = nextFireTime = 0;
    useAudioClock = audio;
    return audio ? Time::unscaledTime : Time::time;
}

bool WeaponBehavior::CadenceGate() {
    const float clock = CadenceClock();
    if (lastFireTime + kDueFraction * fireRate > clock) return false;
    // After a pause the schedule restarts from now, so missed slots do not add up to a run of
    // extra shots.
    if (clock - lastFireTime > firingPauseMinimumTime) nextFireTime = clock;
    // The audio clock ignores slow motion; game time must have moved on as well.
    if (Time::timeScale < 1 && Time::time <= shootStartTime + fireRate) return false;
    // A shot may go up to schedulingTime before its slot: with 0.1 s and a slot at 10.0, from just
    // after 9.9.
    return nextFireTime - schedulingTime < clock;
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
    // Without input the trigger counts as released.
    if (!input) return false;
    return Offhand() ? input->grenadeHold : input->fireHold;
}

bool WeaponBehavior::Offhand() const {
    PlayerWeapons* rack = PlayerWeaponsComponent.get();
    // Being the current grenade is not enough: drawn as the ordinary held weapon, it answers to
    // the fire button.
    return rack && rack->offhandThrowActive && rack->GrenadeWeaponBehaviorComponent.get() == this;
}

// Without a walker or rack these states read as false, so they block nothing.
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
