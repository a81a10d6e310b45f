/*
 * Registers a pool entry's fields with the engine's type description.
 */
#include "game/pool/MultiDimensionalPool.h"

namespace game {

void MultiDimensionalPool::Describe(engine::TypeInfo<MultiDimensionalPool>& t) {
    t.base<engine::Component>();
    ENGINE_DESCRIBE(t, POOL_ENTRY_FIELDS);
}

}  // namespace game
