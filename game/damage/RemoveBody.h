#pragma once
// Removes a dead body once it has lain for its time, leaving the gun pick-up in the level.
// Sits on the enemy (ragdoll) or on its dead-body replacement; the death enables it.
#include "engine/core/GameObject.h"

namespace game {

class RemoveBody : public engine::Behaviour {
public:
    ENGINE_TYPE(RemoveBody);

    float startTime = 0;                        // game time the count started
    float bodyStayTime = 15;                    // s
    engine::Ref<engine::GameObject> GunPickup;  // kept in the level when the body goes

    void OnEnable() override;
    void FixedUpdate() override;
    // Starts the count now and enables the component.
    void Arm(float stayTime);
};

}  // namespace game
