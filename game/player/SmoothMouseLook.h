#pragma once
// Turns the view from the look axes: yaw about the world's up axis, pitch within its limits,
// with the weapons' recoil on top, smoothed. Sits on the camera; the player's body turns with
// the yaw only.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class InputControl;

#define LOOK_FIELDS(X)                                                                      \
    X(float, sensitivity, 4)                                                                \
    X(float, sensitivityAmt, 4) /* the one in use; the sights may lower it while aiming */  \
    X(float, minimumX, -360)    /* yaw, degrees */                                          \
    X(float, maximumX, 360)                                                                 \
    X(float, minimumY, -85) /* pitch, degrees; positive looks up */                         \
    X(float, maximumY, 85)                                                                  \
    X(float, smoothSpeed, 0.35f)                                                            \
    X(bool, invertVerticalLook, false)                                                      \
    X(float, rotationX, 0) /* accumulated yaw */                                            \
    X(float, rotationY, 0) /* accumulated pitch */                                          \
    X(float, recoilX, 0)   /* kick the weapons add on top */                                \
    X(float, recoilY, 0)                                                                    \
    X(float, inputY, 0)          /* the pitch including recoil */                           \
    X(bool, dzAiming, false)     /* dead-zone aiming: the look input is ignored */          \
    X(float, playerMovedTime, 0) /* a script moved the player: the view follows at once */  \
    X(engine::Ref<InputControl>, InputComponent, {}) /* taken from the player when unset */ \
    X(engine::Ref<engine::Transform>, playerTransform,                                      \
      {}) /* the body; the camera's parent when unset */

#define LOOK_STATE(X) X(engine::Quaternion, originalRotation, (engine::Quaternion{1, 0, 0, 0}))

class SmoothMouseLook : public engine::Behaviour {
public:
    ENGINE_TYPE(SmoothMouseLook);
    ENGINE_FIELDS(LOOK_FIELDS)

    void Start() override;
    void Update() override;

private:
    void Accumulate();
    void TurnView();

    ENGINE_FIELDS(LOOK_STATE)
};

}  // namespace game
