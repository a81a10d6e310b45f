#pragma once
// Sits on a pooled copy and puts it back into the pool after a while: a sound when its clip has
// ended, an impact effect when it has faded.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define POOLED_FIELDS(X)                                               \
    X(int, poolIndex, 0)  /* set by the pool when it makes the copy */ \
    X(float, lifeTime, 0) /* s; more than 0: back to the pool this long after each activation */

class PooledObject : public engine::Behaviour {
public:
    ENGINE_TYPE(PooledObject);

    ENGINE_FIELDS(POOLED_FIELDS)

    void OnEnable() override;
    // Back to the pool `seconds` from now (real time for sounds, which play on the real clock).
    // Replaces an earlier request.
    void ReturnAfter(float seconds, bool realtime);
    void Recycle();

private:
    engine::Routine Wait(float seconds, bool realtime);
};

}  // namespace game
