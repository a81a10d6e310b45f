#pragma once
// One entry of the object pool: the template it copies, how many copies it keeps and which
// copy goes out next. Entries sit on children of the pool's object, one per pool index.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define POOL_ENTRY_FIELDS(X)                             \
    X(engine::Ref<engine::GameObject>, templateObj, {})  \
    X(int, poolSize, 8)                                  \
    X(int, nextActive, 0) /* the copy handed out next */ \
    X(bool, ignorePlayerCollision, false)                \
    X(std::vector<engine::Ref<engine::GameObject>>, pooledObjs, {})

class MultiDimensionalPool : public engine::Component {
public:
    ENGINE_TYPE(MultiDimensionalPool);

    ENGINE_FIELDS(POOL_ENTRY_FIELDS)
};

}  // namespace game
