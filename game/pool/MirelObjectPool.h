#pragma once
// The level's object pool: ready-made copies of templates, handed out by pool index instead of
// being created and destroyed. Positional sounds, projectiles and impact effects come from it.
// Copies go out in a ring: when every copy is in use the oldest is taken again, wherever it is.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/pool/MultiDimensionalPool.h"

namespace game {

// Pool index of the positional sound objects; projectiles and effects use the others.
inline constexpr int kAudioPoolIndex = 0;

#define POOL_FIELDS(X) \
    X(std::vector<engine::Ref<MultiDimensionalPool>>, objRegistry, {}) /* by pool index */

class MirelObjectPool : public engine::Behaviour {
public:
    ENGINE_TYPE(MirelObjectPool);

    static inline engine::Ref<MirelObjectPool> instance;

    ENGINE_FIELDS(POOL_FIELDS)

    void Awake() override;
    void Start() override;

    // The next copy of entry `objRegIndex`, active at the given pose; null (logged) when the
    // entry does not exist or has no copies.
    engine::GameObject* SpawnPooledObj(int objRegIndex, const engine::Vector3& spawnPosition,
                                       const engine::Quaternion& spawnRotation);
    // Puts a copy back under the pool, inactive. `obj` is returned; null when it is not one of
    // the entry's copies.
    engine::GameObject* RecyclePooledObj(int objRegIndex, engine::GameObject* obj);

private:
    void Fill();
    MultiDimensionalPool* Entry(int objRegIndex) const;
    bool filled_ = false;
};

}  // namespace game
