#pragma once
// A spawner of soldiers, as far as their death needs it: it keeps the soldiers it made, and a
// death takes the soldier off its list and counts for the spawner's wave. The level's own
// enemies come from the respawn points, not from spawners.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class AI;

class NPCSpawner : public engine::Behaviour {
public:
    ENGINE_TYPE(NPCSpawner);

    std::vector<engine::Ref<AI>> spawnedNpcs;
    // The wave it belongs to; any component with an int field "killedNpcs".
    engine::Ref<engine::Behaviour> WaveManagerComponent;

    // Takes `NpcAI` into the spawner's list and marks it as made by this spawner.
    void RegisterSpawnedNPC(AI* NpcAI);
    void UnregisterSpawnedNPC(AI* NpcAI);
};

}  // namespace game
