#pragma once
// The one who moves an enemy's body: the soldier's behaviour. The body sits below the soldiers
// and never includes them; the soldier hears what happens to the body through its events
// (hurt, killed, down), and the body asks it here what only the behaviour knows: whether the
// player struck from behind with a melee swing, and which animator and colliders are the body's.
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

    // A melee blow of the player's from behind: the body takes it many times over.
    virtual bool Backstabbed() const = 0;

    virtual CharacterDamage* Body() const = 0;
    virtual engine::Animator* BodyAnimator() const = 0;
    virtual const std::vector<engine::Ref<engine::Collider>>& BodyColliders() const = 0;
    // The player whose weapon rack the owner found; null without one.
    virtual FPSPlayer* RackPlayer() const = 0;
};

}  // namespace game
