/*
 * Sets which gun buttons respond from the saved unlock keys, and forwards a press to the listener
 * if one is attached.
 */
#include "game/weapons/WeaponCheck.h"

#include "engine/store/Prefs.h"
#include "game/progress/Keys.h"

namespace game {

void WeaponCheck::Describe(engine::TypeInfo<WeaponCheck>& t) {
    t.base<engine::Behaviour>().op("SelectCurrent", &WeaponCheck::SelectCurrent);
    ENGINE_DESCRIBE(t, WEAPON_CHECK_FIELDS);
}

// Ownership is read here alone, so a later unlock shows at the next enable.
void WeaponCheck::OnEnable() {
    for (size_t i = 0; i < guns.size(); ++i)
        if (guns[i])
            guns[i]->interactable = engine::Prefs::GetInt(keys::Unlock_Gun(int(i))) == 1;
}

void WeaponCheck::SelectCurrent(int gunId) {
    if (onCurrentGunSelected) onCurrentGunSelected(gunId);
}

}  // namespace game
