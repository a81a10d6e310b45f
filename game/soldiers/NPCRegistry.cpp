#include "game/soldiers/NPCRegistry.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerLinks.h"
#include "game/soldiers/AI.h"

namespace game {

using engine::Vector3;

void NPCRegistry::Describe(engine::TypeInfo<NPCRegistry>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, REGISTRY_FIELDS);
}

void NPCRegistry::Start() {
    FindPlayer();
}

void NPCRegistry::FindPlayer() {
    if (playerObj && FPSWalker) return;
    if (!playerObj) playerObj = PlayerObject();
    if (!playerObj) return;
    playerTransform = playerObj->transform();
    if (!FPSWalker) FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
}

bool NPCRegistry::Targets(int myFaction, int otherFaction) {
    switch (myFaction) {
        case 1:
            return otherFaction == 2 || otherFaction == 3;
        case 2:
            return otherFaction == 1 || otherFaction == 3;
        case 3:
            return otherFaction != 3;
        default:
            return false;
    }
}

void NPCRegistry::RegisterNPC(AI* NpcAI) {
    // Soldiers removed without dying (a level switch, a tool) leave empty entries behind.
    std::erase_if(Npcs, [](const engine::Ref<AI>& npc) { return !npc; });
    if (NpcAI) Npcs.emplace_back(NpcAI);
    factionsStale_ = true;
}

void NPCRegistry::UnregisterNPC(AI* NpcAI) {
    std::erase_if(Npcs, [NpcAI](const engine::Ref<AI>& npc) { return npc == NpcAI || !npc; });
    factionsStale_ = true;
}

void NPCRegistry::GatherFactions() {
    for (Faction& f : factions_) f.soldiers.clear();
    for (uint32_t i = 0; i < uint32_t(Npcs.size()); ++i) {
        const AI* npc = Npcs[i].get();
        if (!npc) continue;
        auto f = std::find_if(factions_.begin(), factions_.end(),
                              [npc](const Faction& g) { return g.number == npc->factionNum; });
        if (f == factions_.end()) f = factions_.insert(f, Faction{npc->factionNum, {}});
        f->soldiers.push_back(i);
    }
    gatheredFrame_ = engine::Time::frameCount;
    factionsStale_ = false;
}

float NPCRegistry::PlayerRangeFor(const AI& ai, float range) const {
    if (ai.heardPlayer || !FPSWalker) return range;
    if (FPSWalker->crouched) return range * ai.sneakRangeMod;
    if (FPSWalker->prone) return range * ai.sneakRangeMod * 0.75f;
    return range;
}

void NPCRegistry::FindClosestTarget(engine::GameObject* NPC, AI* NpcAIcomponent,
                                    const Vector3& myPos, float distance, int myFaction) {
    (void)NPC;  // the soldier is known by its AI; the object is part of the call for callers
    AI* ai = NpcAIcomponent;
    if (!ai) return;
    FindPlayer();
    nearestNpcDist = distance;
    playerDist = playerTransform ? glm::length(playerTransform->position() - myPos)
                                 : engine::Mathf::Infinity;
    playerDistMod = PlayerRangeFor(*ai, distance);

    // A dead soldier leaves the list at its death; one whose AI is switched off is skipped
    // meanwhile, so that nobody takes aim at a body. The factions are looked at one after
    // another, and the search comes out as one along the list would: the nearest, the first
    // listed of equally near ones, and NpcDist of the last one listed.
    if (factionsStale_ || gatheredFrame_ != engine::Time::frameCount) GatherFactions();
    AI* nearest = nullptr;
    uint32_t nearestAt = 0, lastAt = 0;
    bool any = false;
    for (const Faction& f : factions_) {
        if (!Targets(myFaction, f.number)) continue;
        for (uint32_t at : f.soldiers) {
            AI* other = Npcs[at].get();
            if (!other || other == ai || !other->enabled()) continue;
            const float d = glm::length(other->transform()->position() - myPos);
            if (!any || at > lastAt) {
                NpcDist = d;
                lastAt = at;
                any = true;
            }
            const bool nearer =
                d < nearestNpcDist || (d == nearestNpcDist && nearest && at < nearestAt);
            if (d < distance && nearer) {
                nearest = other;
                nearestAt = at;
                nearestNpcDist = d;
            }
        }
    }

    if (HuntsPlayer(myFaction) && playerTransform && playerDist < playerDistMod &&
        playerDist < nearestNpcDist) {
        ai->target = playerTransform;
        ai->targetEyeHeight = ai->PlayerAimHeight();
        ai->TargetAIComponent = nullptr;
        return;
    }
    if (ai->huntPlayer || !nearest) return;
    ai->TargetAIComponent = nearest;
    ai->targetEyeHeight = nearest->eyeHeight;
    ai->target = nearest->transform();
    ai->lastVisibleTargetPosition =
        nearest->transform()->position() + nearest->transform()->up() * nearest->eyeHeight;
}

void NPCRegistry::MoveFolowingNpcs(const Vector3& position) {
    for (const engine::Ref<AI>& npc : std::vector<engine::Ref<AI>>(Npcs))
        if (npc && npc->followPlayer) npc->GoToPosition(position, true);
}

}  // namespace game
