#pragma once
// The one who moves an enemy's body: the soldier's behaviour. The body sits below the soldiers
// and never includes them; it tells its owner what happens to it (hurt, killed, down) and asks
// it the two things only the behaviour knows: whether the player struck from behind with a
// melee swing, and which animator and colliders belong to the body.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

class CharacterDamage;
class FPSPlayer;

class BodyOwner : public engine::Behaviour {
public:
    ENGINE_TYPE(BodyOwner);

    // Before the hit counts. `healthRatio` is the body's share of its starting hit points;
    // `attacker` is null for a hit nobody dealt.
    virtual void OnHurt(engine::Transform* attacker, bool isPlayer, bool isExplosion,
                        float healthRatio) = 0;
    // A melee blow of the player's from behind: the body takes it many times over.
    virtual bool Backstabbed() const = 0;
    // The hit that brought the body to 0, before the mission hears of it.
    virtual void OnKilled() = 0;
    // The body lies down: `ragdoll` when its bones fall, else a dead body takes its place.
    virtual void OnDown(bool ragdoll) = 0;

    virtual CharacterDamage* Body() const = 0;
    virtual engine::Animator* BodyAnimator() const = 0;
    virtual const std::vector<engine::Ref<engine::Collider>>& BodyColliders() const = 0;
    // The player whose weapon rack the owner found; null without one.
    virtual FPSPlayer* RackPlayer() const = 0;
};

}  // namespace game
