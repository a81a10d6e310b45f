#pragma once
// Turns the view from the look axes: yaw about the world's up axis, pitch within its limits,
// with the weapons' recoil on top, smoothed. Sits on the camera; the player's body turns with
// the yaw only.
#include "engine/core/GameObject.h"

namespace game {

class InputControl;

class SmoothMouseLook : public engine::Behaviour {
public:
    ENGINE_TYPE(SmoothMouseLook);

    float sensitivity = 4;
    float sensitivityAmt = 4;               // the one in use; the sights may lower it while aiming
    float minimumX = -360, maximumX = 360;  // yaw, degrees
    float minimumY = -85, maximumY = 85;    // pitch, degrees; positive looks up
    float smoothSpeed = 0.35f;
    bool invertVerticalLook = false;
    float rotationX = 0, rotationY = 0;  // accumulated yaw and pitch
    float recoilX = 0, recoilY = 0;      // kick the weapons add on top
    float inputY = 0;                    // the pitch including recoil
    bool dzAiming = false;               // dead-zone aiming: the look input is ignored
    float playerMovedTime = 0;           // a script moved the player: the view follows at once

    engine::Ref<InputControl> InputComponent;        // taken from the player when unset
    engine::Ref<engine::Transform> playerTransform;  // the body; the camera's parent when unset

    void Start() override;
    void Update() override;

private:
    void Accumulate();
    void TurnView();

    engine::Quaternion originalRotation{1, 0, 0, 0};
};

}  // namespace game
