/*
 * Offers the gun's timed removal by name and carries it out on the object the component sits on.
 */
#include "game/pickups/WeaponPickup.h"

namespace game {

void WeaponPickup::Describe(engine::TypeInfo<WeaponPickup>& t) {
    t.base<engine::Behaviour>().op("DestroyWeapon", &WeaponPickup::DestroyWeapon);
}

void WeaponPickup::DestroyWeapon(float delay) {
    Destroy(gameObject(), delay);
}

}  // namespace game
