#pragma once
// Damage to the level's damageable things other than enemies and the player: explosive barrels
// and whatever else carries an "ApplyDamage" operation that takes an amount.
#include "engine/core/GameObject.h"

namespace game {

// Calls ApplyDamage(damage) on the first component of `target` that has one; false when none.
bool DamageScenery(engine::GameObject* target, float damage);

}  // namespace game
