#include "game/weapons/WeaponEffects.h"

#include "engine/physics/Collider.h"
#include "game/common/LevelContext.h"
#include "game/pool/MirelObjectPool.h"

namespace game {

void WeaponEffects::Describe(engine::TypeInfo<WeaponEffects>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, EFFECTS_FIELDS);
}

namespace {
// Counts what the shot asked for; the pool may have no entry for it (a bare test level).
void Show(int& count, int poolIndex, const engine::RaycastHit& hit) {
    ++count;
    MirelObjectPool* pool = Level().pool.get();
    if (poolIndex < 0 || !pool) return;
    const engine::Quaternion facing = engine::LookRotation(hit.normal);
    pool->SpawnPooledObj(poolIndex, hit.point + hit.normal * 0.01f, facing);
}
}  // namespace

void WeaponEffects::ImpactEffects(const engine::RaycastHit& hit, bool flesh) {
    if (flesh) {
        Show(bloodShown, bloodPoolIndex, hit);
        return;
    }
    Show(impactsShown, impactPoolIndex, hit);
    const engine::Collider* c = hit.collider.get();
    if (c && !c->isTrigger) Show(marksLeft, markPoolIndex, hit);
}

}  // namespace game
