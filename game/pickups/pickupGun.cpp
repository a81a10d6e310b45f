/*
 * Makes the component that started last reachable through a static reference, for whoever needs
 * its template.
 */
#include "game/pickups/pickupGun.h"

namespace game {

void pickupGun::Describe(engine::TypeInfo<pickupGun>& t) {
    t.base<engine::Behaviour>().stat("instance", &pickupGun::instance);
    ENGINE_DESCRIBE(t, PICKUP_GUN_FIELDS);
}

void pickupGun::Start() { instance = this; }

}  // namespace game
