#pragma once
// Removes a dead body once it has lain for its time, leaving the gun pick-up in the level.
// Sits on the enemy (ragdoll) or on its dead-body replacement; the death enables it.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define REMOVE_BODY_FIELDS(X)                                                           \
    X(float, startTime, 0)                            /* game time the count started */ \
    X(float, bodyStayTime, 15)                        /* s */                           \
    X(engine::Ref<engine::GameObject>, GunPickup, {}) /* kept in the level when the body goes */

class RemoveBody : public engine::Behaviour {
public:
    ENGINE_TYPE(RemoveBody);

    ENGINE_FIELDS(REMOVE_BODY_FIELDS)

    void OnEnable() override;
    void FixedUpdate() override;
    // Starts the count now and enables the component.
    void Arm(float stayTime);
};

}  // namespace game
