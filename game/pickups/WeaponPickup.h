#pragma once
// A loose gun lying in the level, such as the one a dead enemy lets fall. Picking guns up
// belongs to the kit and is off in this game; what is left is the timed removal.
#include "engine/core/GameObject.h"

namespace game {

class WeaponPickup : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponPickup);

    // Removes the gun `delay` seconds of game time from now.
    void DestroyWeapon(float delay);
};

}  // namespace game
