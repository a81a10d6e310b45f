/*
 * Ties a soldier and its spawner to each other on registration; removal takes the soldier off the
 * list and adds a kill to an enabled wave.
 */
#include "game/soldiers/NPCSpawner.h"

#include <algorithm>

#include "game/soldiers/AI.h"
#include "game/soldiers/WaveManager.h"

namespace game {

void NPCSpawner::Describe(engine::TypeInfo<NPCSpawner>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, SPAWNER_FIELDS);
}

void NPCSpawner::RegisterSpawnedNPC(AI* NpcAI) {
    if (!NpcAI) return;
    NpcAI->spawned = true;
    NpcAI->NPCSpawnerComponent = this;
    spawnedNpcs.emplace_back(NpcAI);
}

void NPCSpawner::UnregisterSpawnedNPC(AI* NpcAI) {
    std::erase_if(spawnedNpcs,
                  [NpcAI](const engine::Ref<AI>& npc) { return npc == NpcAI || !npc; });
    // Counts on each call, even for a soldier not on the list, so call it once per death.
    if (WaveManager* wave = WaveManagerComponent.get(); wave && wave->enabled())
        wave->killedNpcs += 1;
}

}  // namespace game
