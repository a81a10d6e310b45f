#pragma once
// The template of the gun pick-up an enemy drops when it dies.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define PICKUP_GUN_FIELDS(X) X(engine::Ref<engine::GameObject>, pickEnemyGun, {})

class pickupGun : public engine::Behaviour {
public:
    ENGINE_TYPE(pickupGun);
    ENGINE_FIELDS(PICKUP_GUN_FIELDS)
    static inline engine::Ref<pickupGun> instance;
    void Start() override;
};

}  // namespace game
