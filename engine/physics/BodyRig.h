#pragma once
// On the root of an animated figure whose bones carry kinematic bodies (a living soldier's hit
// zones): physics holds those bodies as one object, a compound of their colliders, instead of
// one object each. One box in the broadphase, one speed and one sleep a step, where there were
// a box, a speed and a sleep for every bone.
//
// Queries and contacts still report each collider with its own Rigidbody, at its own pose.
// What the rig gives up: a body in it pushes what it touches with the root's speed and turn,
// not its own swing; an edit to the shape of one of its colliders is taken within four steps,
// not on the next; and a body let go alone (made dynamic while the others stay held) hangs by
// none of its joints to them, so a ragdoll is let go as a whole. A body that is let go
// leaves the rig and is a body of its own again; held again, it comes back. A body carrying a
// trigger collider stays out of rigs.
//
// Looked for on the scene root when a kinematic body comes into the world.
#include "engine/core/Component.h"

namespace engine {

class BodyRig : public Component {
public:
    ENGINE_TYPE(BodyRig);
};

}  // namespace engine
