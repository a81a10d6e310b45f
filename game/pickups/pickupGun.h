#pragma once
// The template of the gun pick-up an enemy drops when it dies.
#include "engine/core/GameObject.h"

namespace game {

class pickupGun : public engine::Behaviour {
public:
    ENGINE_TYPE(pickupGun);
    engine::Ref<engine::GameObject> pickEnemyGun;
    static inline engine::Ref<pickupGun> instance;
    void Start() override;
};

}  // namespace game
