#pragma once
// How a gun aims: the view's field of view down its sights, how much slower the look turns
// there, where the gun sits in view when aimed, and whether it is looked at through a scope.
// One per slot that can aim; the aiming view (AimView) reads the held one.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define SIGHTS_FIELDS(X)                                                               \
    X(float, aimFov, 45.0f)    /* degrees, vertical, fully aimed */                    \
    X(float, lookScale, 0.75f) /* of the look sensitivity, fully aimed */              \
    X(engine::Vector3, aimPosition,                                                    \
      (engine::Vector3{0, -0.13f, 0.4f})) /* local to the camera, fully aimed */       \
    X(bool, scoped, false) /* seen through a scope: its overlay in place of the gun */ \
    X(engine::Vector3, hipPosition,                                                    \
      (engine::Vector3{0, 0, 0})) /* the authored place in view, kept when it wakes */

class Sights : public engine::Behaviour {
public:
    ENGINE_TYPE(Sights);

    ENGINE_FIELDS(SIGHTS_FIELDS)

    void Awake() override;
};

}  // namespace game
