#pragma once
// The player's weapon rack: the fixed slots (slot 0 is empty hands), which one is held, the
// switch between them, the grenades and the quick throw from another weapon. The gun chosen in
// the menu decides the slot the mission starts with; the in-mission weapon panel switches guns.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/player/HeldWeapon.h"

namespace game {

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class WeaponBehavior;
class WeaponCheck;

#define RACK_FIELDS(X)                                                               \
    X(std::vector<engine::Ref<engine::GameObject>>, weaponOrder, {}) /* the slots */ \
    X(std::vector<engine::Ref<engine::GameObject>>, grenadeOrder,                    \
      {}) /* entry 0 is used at start */                                             \
    X(int, firstWeapon, 0)                                                           \
    X(int, maxWeapons, 10)                                                           \
    X(int, backupWeapon, 1)  /* never dropped, not counted */                        \
    X(int, grenadeWeapon, 0) /* slot of the current grenade */                       \
    X(int, totalWeapons, 0)                                                          \
    X(int, currentWeapon, 0)                                                         \
    X(int, currentGrenade, 0)                                                        \
    X(engine::Ref<WeaponBehavior>, CurrentWeaponBehaviorComponent, {})               \
    X(engine::Ref<WeaponBehavior>, GrenadeWeaponBehaviorComponent, {})               \
    X(float, switchTime, -10)                                                        \
    X(bool, switching, false)          /* for 0.87 s after a switch starts */        \
    X(bool, pullGrenadeState, false)   /* a quick-throw grenade is being pulled */   \
    X(bool, grenadeThrownState, false) /* ... and has gone */                        \
    X(bool, offhandThrowActive, false)                                               \
    X(int, prevWepToGrenIndex, 0)                                                    \
    X(bool, displayingGrenade, false)                                                \
    X(float, grenDisplayTime, 0)                                                     \
    X(bool, deadDropped, false)                                                      \
    X(engine::Ref<WeaponCheck>, weaponCheck, {})                                     \
    X(engine::Ref<FPSPlayer>, FPSPlayerComponent, {})                                \
    X(engine::Ref<InputControl>, InputComponent, {})                                 \
    X(engine::Ref<FPSRigidBodyWalker>, FPSWalkerComponent, {})                       \
    X(engine::Ref<engine::Transform>, mainCamTransform, {})                          \
    X(engine::Ref<engine::Text>, ammoText, {}) /* the held gun's ammunition */

class PlayerWeapons : public WeaponRack {
public:
    ENGINE_TYPE(PlayerWeapons);
    ENGINE_FIELDS(RACK_FIELDS)

    HeldWeapon* CurrentWeapon() const override;
    void Start() override;
    void Update() override;

    // Switches the held slot; refused silently for a slot not owned (but slot 0), one that is
    // not cycled outside an offhand throw, a hidden weapon, or while a quick throw is pulled.
    engine::Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
    void Select(int index) { StartRoutine(SelectWeapon(index, false, false), "SelectWeapon"); }
    // The in-mission weapon panel's listener: gun 0..4 of the menu's carousel.
    void OnGunChanaged(int gunId);
    void UpdateTotalWeapons();
    void DropWeapon(int weapon);
    void GiveAllWeaponsAndAmmo();
    engine::Routine DisplayGrenadeSwitch();
    // The grenade button: a quick throw of the current grenade, as a tap of "Throw Grenade".
    void ThrowGrenade();

    // The slot the menu's gun `gunId` stands for; -1 for any other value.
    static int SlotOfGun(int gunId);
    WeaponBehavior* Slot(int index) const;

private:
    void Link();
    void CollectSlots();
    void StartingSlot();
    void SelectionActions();
    void Cycle(int step);
    void QuickThrow();
    void EndQuickThrow();
    void NextGrenade();
    void WatchDeath();
    void Activate(int index);
    bool SwitchAllowed(int index, bool isOffhandThrow, bool endOffhandThrow) const;
    bool Hidden() const;
};

}  // namespace game
