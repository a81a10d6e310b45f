#pragma once
// Where the combat parts find the player when nothing was wired: the running player's object
// and the capsule that is its body, which pooled objects, dropped guns and dead bodies ignore.
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"

namespace game {

// The player's object (FPSPlayer.Instan's, else the object tagged "Player"), or null.
engine::GameObject* PlayerObject();
engine::CapsuleCollider* PlayerCapsule();
// Height of the player's capsule in world units; 0 without one.
float PlayerCapsuleHeight();

}  // namespace game
