// The joint side of the registry: a joint's constraint exists while the joint is enabled and
// both of its bodies are in the world, and is in Bullet's world while one of them is dynamic.
//
// A joint between two kinematic bodies (a living soldier's bones) is never solved, but Bullet
// sorts every constraint it holds on each step: six thousand of them at a thousand soldiers
// cost more than the rest of the solver. So such a joint waits outside, made when its bodies
// came in, so that its frame is the one they had then, and goes in as soon as one of them
// falls (the soldier's death).
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsRegistry::UpdateJoints() {
    jointsDirty_ = false;
    for (Joint* j : joints_) {
        Rigidbody* own = j->isActiveAndEnabled() ? j->GetComponent<Rigidbody>() : nullptr;
        PhysicsObject* a = own ? own->host_ : nullptr;
        Rigidbody* other = j->connectedBody.get();
        PhysicsObject* b = other ? other->host_ : nullptr;
        bool ready = a && a->object && (!j->connectedBody || (b && b->object));
        if (j->constraint_ && (!ready || j->a_ != a || j->b_ != b)) DropJoint(*j);
        if (!ready) continue;
        if (!j->constraint_) {
            for (PhysicsObject* side : {a, b})
                if (side && side->rig) SyncOwn(*side);
            j->constraint_ = j->Build(*a->rigid(), b ? b->rigid() : nullptr);
            j->a_ = a;
            j->b_ = b;
            a->joints.push_back(j);
            if (b) b->joints.push_back(j);
        }
        // Not with a body in a rig, which is outside Bullet's world (BodyRig.h).
        const bool solved = (a->dynamic() || (b && b->dynamic())) && !a->rig && !(b && b->rig);
        if (solved && !j->solved_)
            world_.addConstraint(j->constraint_.get(), !j->enableCollision);
        else if (!solved && j->solved_)
            world_.removeConstraint(j->constraint_.get());
        j->solved_ = solved;
    }
}

void PhysicsRegistry::DropJoint(Joint& j) {
    if (j.solved_) world_.removeConstraint(j.constraint_.get());
    j.solved_ = false;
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
