#pragma once
// A spawner of soldiers, as far as their death needs it: it keeps the soldiers it made, and a
// death takes the soldier off its list and counts for the spawner's wave. The level's own
// enemies come from the respawn points, not from spawners.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class AI;
class WaveManager;

#define SPAWNER_FIELDS(X)                            \
    X(std::vector<engine::Ref<AI>>, spawnedNpcs, {}) \
    X(engine::Ref<WaveManager>, WaveManagerComponent, {}) /* the wave it belongs to, if any */

class NPCSpawner : public engine::Behaviour {
public:
    ENGINE_TYPE(NPCSpawner);

    ENGINE_FIELDS(SPAWNER_FIELDS)

    // Takes `NpcAI` into the spawner's list and marks it as made by this spawner.
    void RegisterSpawnedNPC(AI* NpcAI);
    void UnregisterSpawnedNPC(AI* NpcAI);
};

}  // namespace game
