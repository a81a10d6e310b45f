#pragma once
// How hard the soldiers of each mission are: per-mission factors on the values the enemy
// templates are authored with, on the "NPC Manager" beside the registry. Every soldier takes
// the running mission's entry once, when it starts, so the soldiers the respawn brings later
// get them too. A list shorter than the missions leaves the later missions as authored.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

class AI;

#define SOLDIER_TUNING_FIELDS(X)                                                                   \
    X(std::vector<float>, damageScale, {})     /* on NPCAttack.damage */                           \
    X(std::vector<float>, inaccuracyScale, {}) /* on NPCAttack.inaccuracy: below 1 aims better */  \
    X(std::vector<int>, extraBurstShots, {})   /* added to NPCAttack.burstShots */                 \
    X(std::vector<float>, rangeScale, {})      /* on AI.attackRange, listenRange and shootRange */ \
    X(std::vector<float>, speedScale, {})      /* on AI.runSpeed and walkSpeed */                  \
    X(std::vector<float>, hunterChance, {}) /* that a soldier hunts the player (AI.huntPlayer) */  \
    /* One entry per environment (Env): on AI.attackRange, the sight, so the snow's fog hides */   \
    /* the player from as far as it hides the soldiers from him. */                                \
    X(std::vector<float>, sightScale, {})

class SoldierTuning : public engine::Behaviour {
public:
    ENGINE_TYPE(SoldierTuning);

    // One entry per mission (LevelIndex), the same in both environments.
    ENGINE_FIELDS(SOLDIER_TUNING_FIELDS)

    void Apply(AI& ai) const;
};

}  // namespace game
