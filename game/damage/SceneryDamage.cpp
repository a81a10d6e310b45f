/*
 * Finds what to damage by operation name and argument kind instead of by class, so new damageable
 * components need no change here.
 */
#include "game/damage/SceneryDamage.h"

namespace game {

bool DamageScenery(engine::GameObject* target, float damage) {
    if (!target) return false;
    for (auto& c : target->components()) {
        const engine::OpDesc* op = engine::TypeOfObject(c.get()).FindOp("ApplyDamage");
        if (!op || op->arg != engine::Kind::Float) continue;
        op->call(c.get(), engine::Value(damage));
        return true;
    }
    return false;
}

}  // namespace game
