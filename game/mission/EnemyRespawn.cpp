/*
 * Puts a new enemy into the level when the object carrying one of its behaviours is disabled.
 * EnemyRespawn keeps the template index drawn in Start and draws a point for each spawn, taking
 * both lists from the mission controller; SpawnNewEnemy needs only its own two references.
 */
#include "game/mission/EnemyRespawn.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/mission/Vonk_GameScript.h"

namespace game {

void EnemyRespawn::Describe(engine::TypeInfo<EnemyRespawn>& t) {
    t.base<engine::Behaviour>().op("SpawnEnemy", &EnemyRespawn::SpawnEnemy);
    ENGINE_DESCRIBE(t, RESPAWN_FIELDS);
}

void EnemyRespawn::Start() { random_no = engine::Random::Range(0, 3); }

void EnemyRespawn::OnDisable() { SpawnEnemy(); }

void EnemyRespawn::SpawnEnemy() {
    // The controller may already be gone when the level is torn down; nothing to do then.
    Vonk_GameScript* controller = Vonk_GameScript::instance.get();
    if (!controller || controller->respowndisable) return;
    // Drawn anew on each call, so the same point can come up twice running.
    random = engine::Random::Range(0, 13);
    const auto& templates = controller->Enemies;
    const auto& points = controller->Position;
    // Each size is tested before the entry is read, so a short list or an empty slot ends in the
    // log line: with 2 templates and random_no 2, 2 >= 2 skips the spawn.
    if (random_no >= int(templates.size()) || !templates[size_t(random_no)] ||
        random >= int(points.size()) || !points[size_t(random)]) {
        engine::Log("EnemyRespawn: no enemy template {} or respawn point {}", random_no, random);
        return;
    }
    engine::Transform* point = points[size_t(random)].get();
    engine::Object::Instantiate(templates[size_t(random_no)].get(), point->position(), point->rotation());
}

void SpawnNewEnemy::Describe(engine::TypeInfo<SpawnNewEnemy>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, SPAWN_NEW_ENEMY_FIELDS);
}

void SpawnNewEnemy::OnDisable() {
    if (!Enemy || !position) {
        engine::Log("SpawnNewEnemy: no template or spawn point on '{}'", gameObject()->name);
        return;
    }
    engine::Object::Instantiate(Enemy.get(), position->transform()->position(),
                                engine::Quaternion(1, 0, 0, 0));
}

}  // namespace game
