/*
 * Gives a pooled copy a timer that ends in Recycle, started on activation when lifeTime is set, or
 * by a call to ReturnAfter.
 */
#include "game/pool/PooledObject.h"

#include "game/common/LevelContext.h"
#include "game/pool/MirelObjectPool.h"

namespace game {

void PooledObject::Describe(engine::TypeInfo<PooledObject>& t) {
    t.base<engine::Behaviour>().op("Recycle", &PooledObject::Recycle);
    ENGINE_DESCRIBE(t, POOLED_FIELDS);
}

void PooledObject::OnEnable() {
    if (lifeTime > 0) ReturnAfter(lifeTime, false);
}

void PooledObject::ReturnAfter(float seconds, bool realtime) {
    // Without this, an older timer could put the copy away in the middle of its new use.
    StopRoutine("Return");
    StartRoutine(Wait(seconds, realtime), "Return");
}

engine::Routine PooledObject::Wait(float seconds, bool realtime) {
    co_await (realtime ? engine::WaitRealtime(seconds) : engine::Wait(seconds));
    Recycle();
}

void PooledObject::Recycle() {
    // Without a pool the object is only switched off, not destroyed.
    if (MirelObjectPool* pool = Level().pool.get())
        pool->RecyclePooledObj(poolIndex, gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace game
