#pragma once
// One hit on an enemy, as whoever strikes builds it (the player's shot or swing, a blast, a
// soldier's gun), handed down unchanged from the hit zone to the body that counts it. A hit
// lives for the call that hands it down; nobody keeps it.
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

struct Hit {
    float amount = 0;
    engine::Vector3 direction{0, 0, 0};  // along the attack; zero for blasts and soldiers' shots
    engine::Vector3 point{0, 0, 0};      // where it came from: the shooter's eye, a blast's centre
    engine::Transform* attacker = nullptr;  // the weapon, the blast or the soldier; null: nobody
    bool byPlayer = false;   // the player's weapon: zones scale it, and only it tells headshots
    bool melee = false;      // a swing, not a shot
    bool explosion = false;  // a blast (a thrown grenade, a barrel): no alert; bodies are lifted
    // Filled in by the zone the hit landed on: the bone the fall pushes, and how hard.
    engine::Rigidbody* bone = nullptr;
    float boneForce = 0;
};

}  // namespace game
