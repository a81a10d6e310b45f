#include "game/soldiers/NPCSpawner.h"

#include <algorithm>

#include "game/soldiers/AI.h"

namespace game {

void NPCSpawner::Describe(engine::TypeInfo<NPCSpawner>& t) {
    t.base<engine::Behaviour>()
        .field("spawnedNpcs", &NPCSpawner::spawnedNpcs)
        .field("WaveManagerComponent", &NPCSpawner::WaveManagerComponent);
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
    engine::Behaviour* wave = WaveManagerComponent.get();
    if (!wave || !wave->enabled()) return;
    int killed = 0;
    if (engine::ReadField(wave, "killedNpcs", killed))
        engine::WriteField(wave, "killedNpcs", killed + 1);
}

}  // namespace game
