#pragma once
// How a shot or a blast reaches an enemy: the collider it struck may carry the soldier's body
// (CharacterDamage) and a hit zone (LocationDamage); each takes the hit, the body first.
#include "engine/core/GameObject.h"
#include "game/damage/Hit.h"

namespace game {

// `livingOnly`: only parts of a soldier that still moves take it, as for the player's weapon;
// blasts and soldiers' shots strike whatever is there. Returns how many parts took the hit.
int HitEnemy(engine::GameObject* target, const Hit& hit, bool livingOnly);

}  // namespace game
