#pragma once
// The in-mission weapon panel: one button per gun of the menu's carousel, pressable only for
// the guns owned there. A press hands the gun's index to the listener the rack attaches.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

class WeaponCheck : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponCheck);

    std::vector<engine::Ref<engine::Button>> guns;  // button i is carousel gun i
    std::function<void(int)> onCurrentGunSelected;

    void OnEnable() override;
    void SelectCurrent(int gunId);
};

}  // namespace game
