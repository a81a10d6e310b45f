// The joint side of the registry: a joint's constraint exists while the joint is enabled and
// both of its bodies are in the world.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Settles each joint in two steps: a constraint that no longer fits is dropped, then one is built
// if the bodies allow it. A joint moved to another connected body is therefore rebuilt within the
// same pass.
void PhysicsRegistry::UpdateJoints() {
    jointsDirty_ = false;
    for (Joint* j : joints_) {
        Rigidbody* own = j->isActiveAndEnabled() ? j->GetComponent<Rigidbody>() : nullptr;
        PhysicsObject* a = own ? own->host_ : nullptr;
        Rigidbody* other = j->connectedBody.get();
        PhysicsObject* b = other ? other->host_ : nullptr;
        // A joint without a connectedBody needs just its own body; with one set, that body must
        // have a Bullet object too.
        bool ready = a && a->object && (!j->connectedBody || (b && b->object));
        if (j->constraint_ && (!ready || j->a_ != a || j->b_ != b)) DropJoint(*j);
        if (!ready || j->constraint_) continue;
        j->constraint_ = j->Build(*a->rigid(), b ? b->rigid() : nullptr);
        world_.addConstraint(j->constraint_.get(), !j->enableCollision);
        j->a_ = a;
        j->b_ = b;
        a->joints.push_back(j);
        if (b) b->joints.push_back(j);
    }
}

void PhysicsRegistry::DropJoint(Joint& j) {
    // The world holds a raw pointer to the constraint, so it must let go before reset() destroys
    // it.
    world_.removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    if (j.a_) std::erase(j.a_->joints, &j);
    if (j.b_) std::erase(j.b_->joints, &j);
    j.a_ = j.b_ = nullptr;
    jointsDirty_ = true;
}

void PhysicsRegistry::DropJoints(PhysicsObject& body) {
    // Iterates over a copy, because DropJoint erases from body.joints and would invalidate the
    // loop.
    auto joints = body.joints;
    for (Joint* j : joints) DropJoint(*j);
}

}  // namespace engine
