#pragma once
// The living soldiers of the level, on the object "NPC Manager": every soldier registers when
// it starts and leaves at its death. Through it a soldier picks whom to fight: the nearest
// soldier of a faction it is hostile to, or the player.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class AI;
class FPSRigidBodyWalker;

inline constexpr const char* kNPCManager = "NPC Manager";

class NPCRegistry : public engine::Behaviour {
public:
    ENGINE_TYPE(NPCRegistry);

    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    std::vector<engine::Ref<AI>> Npcs;  // registration order
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<engine::Transform> playerTransform;
    // Scratch values of the last target search.
    float nearestNpcDist = 0;
    float NpcDist = 0;
    float playerDist = 0;
    float playerDistMod = 0;

    void Start() override;

    // Whether a soldier of `myFaction` fights soldiers of `otherFaction`.
    static bool Targets(int myFaction, int otherFaction);
    // Whether a soldier of `myFaction` goes for the player by its own choice.
    static bool HuntsPlayer(int myFaction) { return myFaction != 1; }

    void RegisterNPC(AI* NpcAI);
    void UnregisterNPC(AI* NpcAI);
    // Sets the target of `NpcAIcomponent`: the player when he is nearer than every hostile
    // soldier and within `distance` (less for a crouching or prone player it has not heard),
    // else the nearest hostile soldier within `distance`; nothing changes when neither.
    void FindClosestTarget(engine::GameObject* NPC, AI* NpcAIcomponent,
                           const engine::Vector3& myPos, float distance, int myFaction);
    // Sends the soldiers that follow the player to `position`.
    void MoveFolowingNpcs(const engine::Vector3& position);

private:
    void FindPlayer();
    float PlayerRangeFor(const AI& ai, float range) const;
};

}  // namespace game
