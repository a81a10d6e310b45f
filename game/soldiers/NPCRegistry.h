#pragma once
// The living soldiers of the level, on the object "NPC Manager": every soldier registers when
// it starts and leaves at its death. Through it a soldier picks whom to fight: the nearest
// soldier of a faction it is hostile to, or the player.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class AI;
class FPSRigidBodyWalker;

inline constexpr const char* kNPCManager = "NPC Manager";

#define REGISTRY_FIELDS(X)                                             \
    X(engine::Ref<FPSRigidBodyWalker>, FPSWalker, {})                  \
    X(std::vector<engine::Ref<AI>>, Npcs, {}) /* registration order */ \
    X(engine::Ref<engine::GameObject>, playerObj, {})                  \
    X(engine::Ref<engine::Transform>, playerTransform, {})             \
    /* Scratch values of the last target search. */                    \
    X(float, nearestNpcDist, 0)                                        \
    X(float, NpcDist, 0)                                               \
    X(float, playerDist, 0)                                            \
    X(float, playerDistMod, 0)

class NPCRegistry : public engine::Behaviour {
public:
    ENGINE_TYPE(NPCRegistry);

    ENGINE_FIELDS(REGISTRY_FIELDS)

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
    // A soldier's faction changed in the middle of a frame (AI::ChangeFaction tells).
    void FactionsChanged() { factionsStale_ = true; }

private:
    void FindPlayer();
    float PlayerRangeFor(const AI& ai, float range) const;

    // Each faction's soldiers, as places in Npcs in registration order, gathered again at the
    // first search of a frame and after a change: a search looks at the soldiers of the
    // factions it fights only, not at every soldier of the level.
    struct Faction {
        int number;
        std::vector<uint32_t> soldiers;
    };
    void GatherFactions();
    std::vector<Faction> factions_;
    int gatheredFrame_ = -1;
    bool factionsStale_ = true;
};

}  // namespace game
