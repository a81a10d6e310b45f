#include "game/pool/MultiDimensionalPool.h"

namespace game {

void MultiDimensionalPool::Describe(engine::TypeInfo<MultiDimensionalPool>& t) {
    t.base<engine::Component>()
        .field("templateObj", &MultiDimensionalPool::templateObj)
        .field("poolSize", &MultiDimensionalPool::poolSize)
        .field("nextActive", &MultiDimensionalPool::nextActive)
        .field("ignorePlayerCollision", &MultiDimensionalPool::ignorePlayerCollision)
        .field("pooledObjs", &MultiDimensionalPool::pooledObjs);
}

}  // namespace game
