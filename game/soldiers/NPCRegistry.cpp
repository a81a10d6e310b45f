#include "game/soldiers/NPCRegistry.h"

#include <algorithm>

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
}

void NPCRegistry::UnregisterNPC(AI* NpcAI) {
    std::erase_if(Npcs, [NpcAI](const engine::Ref<AI>& npc) { return npc == NpcAI || !npc; });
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
    // meanwhile, so that nobody takes aim at a body.
    AI* nearest = nullptr;
    for (const engine::Ref<AI>& entry : Npcs) {
        AI* other = entry.get();
        // The faction first: most soldiers are friends, and their distance is not needed.
        if (!other || other == ai || !Targets(myFaction, other->factionNum) || !other->enabled())
            continue;
        NpcDist = glm::length(other->transform()->position() - myPos);
        if (NpcDist < distance && NpcDist < nearestNpcDist) {
            nearest = other;
            nearestNpcDist = NpcDist;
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
