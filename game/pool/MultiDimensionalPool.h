#pragma once
// One entry of the object pool: the template it copies, how many copies it keeps and which
// copy goes out next. Entries sit on children of the pool's object, one per pool index.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class MultiDimensionalPool : public engine::Component {
public:
    ENGINE_TYPE(MultiDimensionalPool);

    engine::Ref<engine::GameObject> templateObj;
    int poolSize = 8;
    int nextActive = 0;  // the copy handed out next
    bool ignorePlayerCollision = false;
    std::vector<engine::Ref<engine::GameObject>> pooledObjs;
};

}  // namespace game
