#pragma once
// The in-mission weapon panel: one button per gun of the menu's carousel, pressable only for
// the guns owned there. A press hands the gun's index to the listener the rack attaches.
#include <functional>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

#define WEAPON_CHECK_FIELDS(X) \
    X(std::vector<engine::Ref<engine::Button>>, guns, {}) /* button i is carousel gun i */

class WeaponCheck : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponCheck);

    ENGINE_FIELDS(WEAPON_CHECK_FIELDS)
    std::function<void(int)> onCurrentGunSelected;

    void OnEnable() override;
    void SelectCurrent(int gunId);
};

}  // namespace game
