/*
 * Turns key presses, the menu's gun, the weapon panel and grenade throws into changes of the
 * active slot object. Apart from a drop, a change runs through SelectWeapon, which asks
 * SwitchAllowed, marks the switch, waits briefly and calls Activate, where currentWeapon and the
 * held references change together. Start has to number the slots before it picks the first one. A
 * quick throw takes the same path twice, out to the grenade slot and back, and Update starts the
 * way back once grenadeThrownState is set.
 */
#include "game/weapons/PlayerWeapons.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/LevelContext.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/progress/Choice.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponCheck.h"

namespace game {

using engine::Time;

namespace {
// Longer than the wait below, so a new gun is already active at 0.2 s but stays barred from
// ordinary shots until 0.87 s.
constexpr float kSwitchSeconds = 0.87f;
constexpr float kSwitchWait = 0.2f;
constexpr float kSettleSeconds = 2;  // the level's first seconds: no selection, no draw wait
constexpr float kGrenadeDisplaySeconds = 2;
}  // namespace

void PlayerWeapons::Describe(engine::TypeInfo<PlayerWeapons>& t) {
    using P = PlayerWeapons;
    t.base<WeaponRack>()
        .op("Select", &P::Select)
        .op("OnGunChanaged", &P::OnGunChanaged)
        .op("UpdateTotalWeapons", &P::UpdateTotalWeapons)
        .op("DropWeapon", &P::DropWeapon)
        .op("GiveAllWeaponsAndAmmo", &P::GiveAllWeaponsAndAmmo)
        .op("ThrowGrenade", &P::ThrowGrenade);
    ENGINE_DESCRIBE(t, RACK_FIELDS);
}

// The guns lie out of order in slots 3 to 7, so gun 1 is slot 6 and gun 4 is slot 3. The -1 needs
// no test by callers, because Slot turns it into null.
int PlayerWeapons::SlotOfGun(int gunId) {
    switch (gunId) {
        case 0:
            return 4;
        case 1:
            return 6;
        case 2:
            return 5;
        case 3:
            return 7;
        case 4:
            return 3;
        default:
            return -1;
    }
}

// Null for an index outside the rack and for an empty entry; callers rely on this and test the
// result instead of the index.
WeaponBehavior* PlayerWeapons::Slot(int index) const {
    if (index < 0 || index >= int(weaponOrder.size()) || !weaponOrder[size_t(index)])
        return nullptr;
    return weaponOrder[size_t(index)]->GetComponent<WeaponBehavior>();
}

// ---- mission start ----

void PlayerWeapons::Link() {
    // Only unset references are filled, so authored ones win. The player comes first because the
    // camera is taken from it, with the parent transform as the fallback.
    if (!FPSPlayerComponent) FPSPlayerComponent = GetComponentInParent<FPSPlayer>();
    if (!InputComponent) InputComponent = GetComponentInParent<InputControl>();
    if (!FPSWalkerComponent) FPSWalkerComponent = GetComponentInParent<FPSRigidBodyWalker>();
    if (!mainCamTransform && FPSPlayerComponent)
        mainCamTransform = FPSPlayerComponent->mainCamTransform;
    if (!mainCamTransform) mainCamTransform = transform()->parent();
    if (FPSPlayerComponent && !FPSPlayerComponent->PlayerWeaponsComponent)
        FPSPlayerComponent->PlayerWeaponsComponent = this;
}

HeldWeapon* PlayerWeapons::CurrentWeapon() const {
    return CurrentWeaponBehaviorComponent.get();
}

void PlayerWeapons::Start() {
    Level().rack = this;
    Link();
    weaponCheck = static_cast<WeaponCheck*>(
        engine::Engine::Current().FindObjectOfType(engine::TypeOf<WeaponCheck>(), true));
    if (weaponCheck) {
        // The listener holds a Ref and tests it, since the panel can keep the listener longer than
        // the rack lives.
        engine::Ref<PlayerWeapons> self = this;
        weaponCheck->onCurrentGunSelected = [self](int gunId) {
            if (self) self->OnGunChanaged(gunId);
        };
    }
    // The order matters: slots are numbered, then the first weapon may be granted, then the backup
    // is taken out of the count, and only then are the weapons counted.
    CollectSlots();
    StartingSlot();
    if (WeaponBehavior* backup = Slot(backupWeapon)) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    UpdateTotalWeapons();
}

void PlayerWeapons::CollectSlots() {
    CurrentWeaponBehaviorComponent = Slot(firstWeapon);
    for (int i = 0; i < int(weaponOrder.size()); ++i)
        if (WeaponBehavior* weapon = Slot(i)) {
            weapon->weaponNumber = i;
            weapon->PlayerWeaponsComponent = this;
        }
    currentGrenade = 0;
    GrenadeWeaponBehaviorComponent = nullptr;
    if (grenadeOrder.empty() || !grenadeOrder[0]) return;
    // Read after the loop above, which gives the grenade its weaponNumber if it also stands in
    // weaponOrder.
    GrenadeWeaponBehaviorComponent = grenadeOrder[0]->GetComponent<WeaponBehavior>();
    if (GrenadeWeaponBehaviorComponent)
        grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
}

void PlayerWeapons::StartingSlot() {
    // An owned firstWeapon wins over the menu's gun. Otherwise the menu's gun is granted first,
    // because SwitchAllowed refuses a slot that is not owned.
    if (WeaponBehavior* first = Slot(firstWeapon); first && first->haveWeapon) {
        Select(firstWeapon);
        return;
    }
    const int slot = SlotOfGun(choice::Weapon_Selection::current_Gun);
    WeaponBehavior* granted = Slot(slot);
    if (!granted) return;
    granted->haveWeapon = true;
    Select(slot);
}

// ---- switching ----

bool PlayerWeapons::Hidden() const {
    return FPSWalkerComponent && FPSWalkerComponent->hideWeapon;
}

// Slot 0 needs no ownership, so the hands can be emptied at any time the other conditions allow.
// While pullGrenadeState is set even the way back is refused, which is why EndQuickThrow clears it
// first.
bool PlayerWeapons::SwitchAllowed(int index, bool isOffhandThrow, bool endOffhandThrow) const {
    WeaponBehavior* target = Slot(index);
    if (!target || (!target->haveWeapon && index != 0)) return false;
    if (!target->cycleSelect && !isOffhandThrow) return false;
    // The way back from a quick throw is never barred, or the grenade would stay in hand.
    if (Hidden() && !endOffhandThrow) return false;
    return !pullGrenadeState;
}

engine::Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    if (!SwitchAllowed(index, isOffhandThrow, endOffhandThrow)) co_return;
    // Empty hands stop counting as owned, so Cycle passes slot 0 by, while the holster key still
    // reaches it.
    if (index != 0)
        if (WeaponBehavior* hands = Slot(0)) hands->haveWeapon = false;
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
    // Done while the old weapon is still current and active; its OnDisable only clears the
    // reloading flag.
    if (CurrentWeaponBehaviorComponent) CurrentWeaponBehaviorComponent->CancelReload();
    switchTime = Time::time;
    // Update derives this flag from switchTime every frame; setting it here covers the rest of the
    // current frame.
    switching = true;
    if (Time::timeSinceLevelLoad > kSettleSeconds) co_await engine::Wait(kSwitchWait);
    Activate(index);
}

// Makes the change at once, without asking SwitchAllowed. The other slots go inactive first, so
// the old weapon is put away before the new one is drawn, and InitializeWeapon comes last because
// it reads the rack's state.
void PlayerWeapons::Activate(int index) {
    WeaponBehavior* held = Slot(index);
    if (!held) return;
    for (int i = 0; i < int(weaponOrder.size()); ++i)
        if (weaponOrder[size_t(i)] && i != index) weaponOrder[size_t(i)]->SetActive(false);
    weaponOrder[size_t(index)]->SetActive(true);
    CurrentWeaponBehaviorComponent = held;
    currentWeapon = index;
    WeaponBehavior::Instanc = held;
    Level().held = held;
    held->InitializeWeapon();
}

void PlayerWeapons::Update() {
    // The initial switchTime of -10 keeps this false at the start, as time 0 is already past
    // -9.13.
    switching = Time::time < switchTime + kSwitchSeconds;
    WatchDeath();
    if (Time::timeSinceLevelLoad > kSettleSeconds && Time::timeScale > 0) SelectionActions();
    if (offhandThrowActive && grenadeThrownState) EndQuickThrow();
}

void PlayerWeapons::SelectionActions() {
    InputControl* input = InputComponent.get();
    if (!input) return;
    if (input->holsterPress) Select(0);
    const bool presses[] = {
        input->selectWeap1Press, input->selectWeap2Press, input->selectWeap3Press,
        input->selectWeap4Press, input->selectWeap5Press, input->selectWeap6Press,
        input->selectWeap7Press, input->selectWeap8Press, input->selectWeap9Press};
    // Key n stands for slot n, so a rack of 8 entries answers keys 1 to 7. The key of the held
    // slot is ignored, or it would draw the same gun again.
    for (int n = 1; n <= 9; ++n)
        if (presses[n - 1] && int(weaponOrder.size()) - 1 >= n && currentWeapon != n) Select(n);
    if (input->selectNextPress || input->mouseWheel > 0) Cycle(1);
    if (input->selectPrevPress || input->mouseWheel < 0) Cycle(-1);
    if (input->selectGrenPress) NextGrenade();
    if (input->grenadeHold) QuickThrow();
}

void PlayerWeapons::Cycle(int step) {
    const int count = int(weaponOrder.size());
    for (int i = 1; i < count; ++i) {
        // Adding count keeps a backward step in range: with 8 slots, slot 1 held and step -1, i =
        // 2 gives -1, then 7. The loop tries every other slot once and never the held one.
        const int index = ((currentWeapon + step * i) % count + count) % count;
        WeaponBehavior* weapon = Slot(index);
        if (weapon && weapon->haveWeapon && weapon->cycleSelect) {
            Select(index);
            return;
        }
    }
}

// ---- grenades ----

void PlayerWeapons::QuickThrow() {
    // SwitchAllowed is asked before any flag is set, because a refused switch would otherwise
    // leave pullGrenadeState up and bar all further switches.
    WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
    if (offhandThrowActive || !grenade || grenade->ammo <= 0 || currentWeapon == grenadeWeapon ||
        !SwitchAllowed(grenadeWeapon, true, false))
        return;
    if (CurrentWeaponBehaviorComponent) CurrentWeaponBehaviorComponent->CancelWeaponPull(false);
    // Kept now, since Activate overwrites currentWeapon. offhandThrowActive must also be set
    // before the grenade is drawn, as InitializeWeapon uses it to shorten the draw and begin the
    // pull.
    prevWepToGrenIndex = currentWeapon;
    offhandThrowActive = true;
    grenadeThrownState = false;
    StartRoutine(SelectWeapon(grenadeWeapon, true, false), "SelectWeapon");
    // Raised only after the switch has started, because SwitchAllowed refuses while it is set.
    pullGrenadeState = true;
}

void PlayerWeapons::ThrowGrenade() {
    QuickThrow();
}

void PlayerWeapons::EndQuickThrow() {
    offhandThrowActive = false;
    grenadeThrownState = false;
    pullGrenadeState = false;
    StartRoutine(SelectWeapon(prevWepToGrenIndex, false, true), "SelectWeapon");
}

void PlayerWeapons::NextGrenade() {
    if (grenadeOrder.empty()) return;
    // Wraps round, so two grenades alternate 0, 1, 0. An empty entry leaves the component null,
    // and QuickThrow then refuses.
    currentGrenade = (currentGrenade + 1) % int(grenadeOrder.size());
    const auto& next = grenadeOrder[size_t(currentGrenade)];
    GrenadeWeaponBehaviorComponent = next ? next->GetComponent<WeaponBehavior>() : nullptr;
    if (GrenadeWeaponBehaviorComponent)
        grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
    StartRoutine(DisplayGrenadeSwitch(), "DisplayGrenadeSwitch");
}

engine::Routine PlayerWeapons::DisplayGrenadeSwitch() {
    displayingGrenade = true;
    grenDisplayTime = Time::time;
    co_await engine::Wait(kGrenadeDisplaySeconds);
    displayingGrenade = false;
}

// ---- the panel, ownership, death ----

void PlayerWeapons::OnGunChanaged(int gunId) {
    WeaponBehavior* granted = Slot(SlotOfGun(gunId));
    if (!granted) return;
    // Ownership comes first, or Select would be refused for a gun the player did not have.
    granted->haveWeapon = true;
    Select(granted->weaponNumber);
}

void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (int i = 0; i < int(weaponOrder.size()); ++i)
        if (WeaponBehavior* weapon = Slot(i);
            weapon && weapon->haveWeapon && weapon->addsToTotalWeaps)
            ++totalWeapons;
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    for (int i = 0; i < int(weaponOrder.size()); ++i)
        if (WeaponBehavior* weapon = Slot(i)) {
            weapon->haveWeapon = true;
            // Only the reserve is filled; the rounds in the magazine stay as they are.
            weapon->ammo = weapon->maxAmmo;
        }
    UpdateTotalWeapons();
}

void PlayerWeapons::DropWeapon(int weapon) {
    WeaponBehavior* dropped = Slot(weapon);
    if (!dropped || weapon == 0 || weapon == backupWeapon || !dropped->droppable) return;
    dropped->haveWeapon = false;
    // Activate is called directly, so a drop leaves the hands empty at once, even while the weapon
    // is hidden or a grenade is pulled.
    if (weapon == currentWeapon) Activate(0);
    UpdateTotalWeapons();
}

// Acts once, on the first frame with less than 1 hit point. The flash is put out here because the
// weapon's own Update stops for a dead player, and a weapon that cannot be dropped stays active.
void PlayerWeapons::WatchDeath() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || player->hitPoints >= 1 || deadDropped) return;
    if (WeaponBehavior* held = CurrentWeaponBehaviorComponent.get(); held && held->muzzleFlash)
        held->muzzleFlash->SetActive(false);
    DropWeapon(currentWeapon);
    deadDropped = true;
}

}  // namespace game
