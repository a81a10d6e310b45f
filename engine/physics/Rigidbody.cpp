/*
 * Turns calls on a Rigidbody component into calls on the Bullet body behind it. Reads and pushes
 * go through Live(), which lets the world catch up first and may give null; reads then fall back
 * to zero or to the transform, and pushes do nothing. Vectors passed in are tested by Refuse
 * before they reach Bullet. MovePosition and MoveRotation write only the transform, and the
 * enable, disable and destroy hooks only notify the physics registry.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
    t.base<Component>()
        .property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation)
        .property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity)
        .op("Sleep", &Rigidbody::Sleep)
        .op("WakeUp", &Rigidbody::WakeUp);
    t.property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    t.property("angularVelocity", &Rigidbody::angularVelocity,
                     &Rigidbody::SetAngularVelocity);
    t.property("sleeping", &Rigidbody::IsSleeping);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().registry().Queue(this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Get().registry().Queue(this);
}
// The registry is handed a raw pointer to this component, so it has to drop it before the
// component goes.
void Rigidbody::OnDestroy() {
    PhysicsWorld::Get().registry().Forget(this);
}

btRigidBody* Rigidbody::Live() const {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Flush comes before host_ is read, and Reach before the body is handed out, so the caller
    // meets a body that reflects changes made just before the call.
    world.Flush();
    if (!host_ || !host_->object) return nullptr;
    world.registry().Reach(*host_);
    return host_->rigid();
}

// True means the caller must stop. One NaN or infinity let into Bullet would spread from the
// velocity to the pose and on to whatever the body touches.
bool Rigidbody::Refuse(const char* what, const Vector3& v) const {
    if (IsFinite(v)) return false;
    Log("Rigidbody on '{}': {} ({}, {}, {}) is not finite; refused", gameObject()->name, what, v.x,
        v.y, v.z);
    return true;
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* r = Live();
    return r ? FromBt(r->getLinearVelocity()) : Vector3(0, 0, 0);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Refuse("velocity", v)) return;
    if (btRigidBody* r = Live(); r && !isKinematic_) {
        r->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, and setting a velocity does not wake it by itself.
        r->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* r = Live();
    return r ? FromBt(r->getAngularVelocity()) : Vector3(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Refuse("angular velocity", w)) return;
    if (btRigidBody* r = Live(); r && !isKinematic_) {
        r->setAngularVelocity(ToBt(w));
        r->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    btRigidBody* r = Live();
    return r ? FromBt(r->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    btRigidBody* r = Live();
    return r ? FromBt(r->getWorldTransform().getRotation()) : transform()->rotation();
}

// Bullet keeps a body's origin at its centre of mass, so the two are the same point.
Vector3 Rigidbody::worldCenterOfMass() const {
    return position();
}

void Rigidbody::MovePosition(const Vector3& p) {
    // The body is not touched here; physics picks the new pose up from the transform.
    if (!Refuse("position", p)) transform()->SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!Refuse("rotation", Vector3(q.x, q.y, q.z)) && std::isfinite(q.w))
        transform()->SetRotation(q);
}

// With mass 2 and a force of 10, Force speeds the body up by 5 m/s² and Acceleration, applied as
// 20 N, by 10 m/s². Impulse adds 5 m/s at once and VelocityChange 10 m/s.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Refuse("force", force)) return;
    btRigidBody* r = Live();
    if (!r || isKinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            r->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            r->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            r->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            r->setLinearVelocity(r->getLinearVelocity() + f);
            break;
    }
    r->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turns the force from the body's axes to the world's: after a quarter turn about y, a push
    // along local z acts along world x.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& at, ForceMode mode) {
    if (Refuse("force", force) || Refuse("force position", at)) return;
    btRigidBody* r = Live();
    if (!r || isKinematic_) return;
    // Bullet wants the offset from the centre of mass in world axes, not a world point.
    btVector3 arm = ToBt(at) - r->getCenterOfMassPosition();
    bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Scaling by mass cancels Bullet's division by it: a VelocityChange of 3 on mass 2 becomes an
    // impulse of 6, which is 3 m/s again. The spin it causes still depends on the inertia.
    btVector3 f = ToBt(force) * (perMass ? mass_ : 1.0f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        r->applyForce(f, arm);
    else
        r->applyImpulse(f, arm);
    r->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Refuse("torque", torque)) return;
    btRigidBody* r = Live();
    if (!r || isKinematic_) return;
    btVector3 t = ToBt(torque);
    // Per-mass modes act on the spin directly, whatever the body's inertia.
    btVector3 perInertia = r->getInvInertiaTensorWorld().inverse() * t;
    switch (mode) {
        case ForceMode::Force:
            r->applyTorque(t);
            break;
        // Bullet multiplies a torque by the inverse inertia, so the inertia is multiplied in
        // first: with 0.4 about an axis, asking for 5 rad/s² applies a torque of 2.
        case ForceMode::Acceleration:
            r->applyTorque(perInertia);
            break;
        case ForceMode::Impulse:
            r->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Setting the spin directly skips the angular factor that Bullet applies to torques,
            // so it is applied here to keep locked axes still.
            r->setAngularVelocity(r->getAngularVelocity() + t * r->getAngularFactor());
            break;
    }
    r->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    // The three numbers travel as one vector so that a single check covers them.
    if (Refuse("explosion position", explosionPosition) ||
        Refuse("explosion", Vector3(explosionForce, explosionRadius, upwardsModifier)))
        return;
    btRigidBody* r = Live();
    if (!r || isKinematic_) return;
    Vector3 com = FromBt(r->getCenterOfMassPosition());
    // Falloff uses the distance to the true centre, while the direction starts from the lowered
    // one. With force 100, radius 10, a body 4 m to the side and upwardsModifier 3, the falloff is
    // 0.6 and the direction (0.8, 0.6), so the push is 48 sideways and 36 up.
    float distance = glm::length(com - explosionPosition);
    if (explosionRadius > 0 && distance > explosionRadius) return;
    float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
    Vector3 from = explosionPosition - Vec3::up * upwardsModifier;
    Vector3 dir = com - from;
    // A body right at the lowered centre has no direction, and normalizing a zero vector would
    // give NaN, so it is pushed straight up.
    dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vec3::up;
    AddForce(dir * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* r = Live();
    return r && !r->isActive();
}

void Rigidbody::Sleep() {
    if (btRigidBody* r = Live()) {
        // Velocities are cleared so that the body does not resume its old motion when woken.
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        // The forced call sets the state even on a body whose deactivation is disabled, where
        // setActivationState would be ignored.
        r->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* r = Live()) r->activate(true);
}

}  // namespace engine
