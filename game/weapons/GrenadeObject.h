#pragma once
// The fuse of a thrown grenade: once its fuse time has passed since the throw, the grenade's
// explosive part goes off.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class ExplosiveObject;

#define GRENADE_FIELDS(X)                                     \
    X(float, fuseTime, 2) /* s of game time from the throw */ \
    X(float, launchTime, 0)                                   \
    X(bool, lit, false)                                       \
    X(engine::Ref<ExplosiveObject>, explosiveObj, {}) /* own when unset */

class GrenadeObject : public engine::Behaviour {
public:
    ENGINE_TYPE(GrenadeObject);

    ENGINE_FIELDS(GRENADE_FIELDS)

    void OnEnable() override;
    void Update() override;
    // Lights the fuse now.
    void Launch(float fuse);
};

}  // namespace game
