#pragma once
// The fuse of a thrown grenade: once its fuse time has passed since the throw, the grenade's
// explosive part goes off.
#include "engine/core/GameObject.h"

namespace game {

class ExplosiveObject;

class GrenadeObject : public engine::Behaviour {
public:
    ENGINE_TYPE(GrenadeObject);

    float fuseTime = 2;  // s of game time from the throw
    float launchTime = 0;
    bool lit = false;
    engine::Ref<ExplosiveObject> explosiveObj;  // own when unset

    void OnEnable() override;
    void Update() override;
    // Lights the fuse now.
    void Launch(float fuse);
};

}  // namespace game
