#include "game/pickups/pickupGun.h"

namespace game {

void pickupGun::Describe(engine::TypeInfo<pickupGun>& t) {
    t.base<engine::Behaviour>()
        .field("pickEnemyGun", &pickupGun::pickEnemyGun)
        .stat("instance", &pickupGun::instance);
}

void pickupGun::Start() { instance = this; }

}  // namespace game
