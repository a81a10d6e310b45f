#pragma once
// How a gun aims: the view's field of view down its sights, how much slower the look turns
// there, where the gun sits in view when aimed, and whether it is looked at through a scope.
// One per slot that can aim; the aiming view (AimView) reads the held one.
#include "engine/core/GameObject.h"

namespace game {

class Sights : public engine::Behaviour {
public:
    ENGINE_TYPE(Sights);

    float aimFov = 45.0f;     // degrees, vertical, fully aimed
    float lookScale = 0.75f;  // of the look sensitivity, fully aimed
    engine::Vector3 aimPosition{0, -0.13f, 0.4f};  // local to the camera, fully aimed
    bool scoped = false;      // seen through a scope: its overlay in place of the gun

    engine::Vector3 hipPosition{0, 0, 0};  // the authored place in view, kept when it wakes

    void Awake() override;
};

}  // namespace game
