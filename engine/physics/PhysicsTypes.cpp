/*
 * Calls TypeOf once for each physics component type, the bases Collider and Joint included, to
 * make them known by name; the list is kept by hand, so a new component type needs a line of its
 * own.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BodyRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeOf<Collider>();
    TypeOf<BoxCollider>();
    TypeOf<SphereCollider>();
    TypeOf<CapsuleCollider>();
    TypeOf<MeshCollider>();
    TypeOf<Rigidbody>();
    TypeOf<Joint>();
    TypeOf<CharacterJoint>();
    TypeOf<HingeJoint>();
    TypeOf<FixedJoint>();
    TypeOf<BodyRig>();
}

}  // namespace engine
