// The held weapon's reload: the manual check, the reload routine by magazine or shell by shell,
// and what cancels it.
#include "game/weapons/WeaponBehavior.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"

namespace game {

using engine::Time;

namespace {
constexpr float kSprintAxis = 0.75f;  // both stick axes past it: sprinting too fast to reload
}  // namespace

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

}  // namespace game
