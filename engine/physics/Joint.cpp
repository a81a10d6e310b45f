/*
 * Queues joints with the physics registry and builds their Bullet constraints. Build makes a
 * perpendicular frame from the two axes, places it at the anchor, expresses it relative to each
 * body and takes the turning limits from the subclass.
 */
#include "engine/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Joint::Describe(TypeInfo<Joint>& t) {
    t.base<Component>()
        .field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("axis", &Joint::axis)
        .field("secondaryAxis", &Joint::secondaryAxis)
        .field("enableCollision", &Joint::enableCollision);
}

// Defined here because destroying constraint_ needs the complete Bullet type, which the header
// only declares.
Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::OnEnable() {
    PhysicsWorld::Get().registry().Queue(this);
}
void Joint::OnDisable() {
    PhysicsWorld::Get().registry().Queue(this);
}
void Joint::OnDestroy() {
    PhysicsWorld::Get().registry().Forget(this);
}

std::unique_ptr<btTypedConstraint> Joint::Build(btRigidBody& self, btRigidBody* other) const {
    // The frame's basis from the two axes; a degenerate pair falls back to any perpendicular.
    btVector3 x = ToBt(axis), y = ToBt(secondaryAxis);
    // A zero axis cannot be normalized, so x stands in.
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 z = x.cross(y);
    if (z.length2() < 1e-12f) {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
        z = x.cross(y);
    }
    z.normalize();
    // Recomputing y makes it perpendicular: axis (1, 0, 0) with secondary (1, 1, 0) gives z (0, 0,
    // 1) and y (0, 1, 0).
    y = z.cross(x);
    // The constructor takes rows, so the axes become the matrix's columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    Vector3 scaledAnchor = anchor * transform()->lossyScale();
    // Frames relative to each body's origin, which sits at its object's transform.
    btTransform world = self.getWorldTransform() * btTransform(basis, ToBt(scaledAnchor));
    btTransform inSelf = self.getWorldTransform().inverse() * world;
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    // Both frames come from one world frame, so the bodies' present relative pose is the joint's
    // zero position.
    if (other)
        c = std::make_unique<btGeneric6DofSpring2Constraint>(
            self, *other, inSelf, other->getWorldTransform().inverse() * world);
    else
        c = std::make_unique<btGeneric6DofSpring2Constraint>(self, inSelf);
    Vector3 lo, hi;
    AngularLimits(lo, hi);
    // Equal bounds lock all three translations, keeping the anchors together.
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    c->setAngularLowerLimit(ToBt(lo * Mathf::Deg2Rad));
    c->setAngularUpperLimit(ToBt(hi * Mathf::Deg2Rad));
    return c;
}

}  // namespace engine
