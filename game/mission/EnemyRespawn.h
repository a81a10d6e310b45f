#pragma once
// Replaces its enemy when the enemy's object is switched off or removed: a copy of one of the
// controller's enemy templates at one of its respawn points, unless respawn is off.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

#define RESPAWN_FIELDS(X)                                                              \
    X(int, random_no, 0) /* which template the replacement is made from, drawn once */ \
    X(int, random, 0)    /* the respawn point last used */

class EnemyRespawn : public engine::Behaviour {
public:
    ENGINE_TYPE(EnemyRespawn);
    void Start() override;
    void OnDisable() override;
    void SpawnEnemy();

private:
    ENGINE_FIELDS(RESPAWN_FIELDS)
};

// The fixed variant: one template, one point, no rotation, respawn switch not consulted.
#define SPAWN_NEW_ENEMY_FIELDS(X)                    \
    X(engine::Ref<engine::GameObject>, position, {}) \
    X(engine::Ref<engine::GameObject>, Enemy, {})

class SpawnNewEnemy : public engine::Behaviour {
public:
    ENGINE_TYPE(SpawnNewEnemy);
    ENGINE_FIELDS(SPAWN_NEW_ENEMY_FIELDS)
    void OnDisable() override;
};

}  // namespace game
