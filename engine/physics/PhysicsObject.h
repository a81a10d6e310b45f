#pragma once
// One collision object in the Bullet world and the colliders it stands for. Internal to the
// physics library: components reach it only through the world.
//
//   Static:   one collider without a body; never moves, costs nothing per step.
//   Body:     a Rigidbody; its solid colliders are the children of one compound shape.
//   Follower: a trigger collider on a body; a separate object that rides along with the body,
//             because a Bullet object is either solid or not as a whole.
//   Rig:      the kinematic bodies below a BodyRig, as one kinematic object whose compound
//             holds their colliders at their world poses (its own pose stays the identity).
//             Its bodies keep their objects, out of Bullet's world meanwhile.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class Transform;

struct BodySettings {
    float mass = 1, drag = 0, angularDrag = 0.05f, maxAngularVelocity = 7;
    bool useGravity = true, isKinematic = false, freezeRotation = false;
    bool operator==(const BodySettings&) const = default;
};

struct PhysicsObject {
    enum class Kind { Static, Body, Follower, Rig };

    // What a step reads of every body comes first, together, down to its colliders: the step
    // walks thousands of bodies that lie all over the heap, and this way it waits for memory at
    // three cache lines of each, at one of a far body it passes by.
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Kind::Body
    // Out of full detail (a kinematic body far from the camera): looked at on its turn only,
    // which it shares with the other bodies of its object tree.
    bool far = false;
    // Far, asleep and in the broadphase alone (PhysicsRegistry::Park); in the world all the same.
    bool parked = false;
    bool inWorld = false;
    bool poseRefused = false;  // a non-finite transform was refused (logged once)
    Kind kind = Kind::Static;
    uint32_t turn = 0;
    uint32_t firstPart = 0;  // in a rig: where its parts begin, one for each of its colliders
    // Transform::Clock() when lastPosition and lastRotation were last the transform's world
    // pose: while the transform and those above it are Unchanged since, they still are.
    uint64_t seenAt = 0;
    uint64_t settingsAt = 0;  // Rigidbody::SettingsClock() at the last look at the settings
    uint64_t layerAt = 0;     // GameObject::LayerClock() at the last look at it
    const Transform* transform = nullptr;  // the body's; a rig's root
    // A body: the rig it is in, if any (it is in the world through the rig).
    PhysicsObject* rig = nullptr;
    BodySettings applied;
    Vector3 lastPosition{0, 0, 0};  // the pose last exchanged with the transform
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 stepVelocity{0, 0, 0};  // velocity at the start of the last step
    std::vector<PhysicsObject*> followers;
    // By compound child index; a static or follower object has exactly one.
    std::vector<Collider*> colliders;

    Rigidbody* body = nullptr;  // Body and Follower
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    int layer = 0;
    int sourceLayer = 0;  // the body object's layer as set, before range checking
    size_t index = 0;     // place in the world's list
    bool needsRebuild = false;
    std::vector<Joint*> joints;

    // Follower state: the pose relative to its body.
    btTransform offset = btTransform::getIdentity();

    // A rig: its bodies, with what a step reads of each (their records lie all over the heap):
    // while a body is held, these are its pose and when it was last seen, not its record's.
    struct Held {
        PhysicsObject* body;
        const Transform* transform;
        uint64_t seenAt;
        Vector3 position;
        Quaternion rotation;
        uint32_t firstPart, parts;  // its compound children
        bool refused;               // its last pose was refused (PoseIn)
    };
    std::vector<Held> held;
    // And by compound child the body and that body's own child (-1: its whole shape).
    struct Part {
        PhysicsObject* body;
        int child;
        btTransform local;  // the child's pose on its body
        btVector3 center, half;  // the child shape's box about its own origin, margin and all
    };
    std::vector<Part> parts;
    bool partsMoved = false;  // some body of the rig moved since its parts were placed

    btRigidBody* rigid() const {
        return kind == Kind::Body || kind == Kind::Rig ? static_cast<btRigidBody*>(object.get())
                                                       : nullptr;
    }
    bool dynamic() const { return kind == Kind::Body && !applied.isKinematic; }
    bool moves() const { return kind != Kind::Static; }
    bool trigger() const { return !object->hasContactResponse(); }
    // The collider a contact or hit on compound child `child` belongs to.
    Collider* ColliderAt(int child) const {
        if (colliders.size() == 1) return colliders[0];
        return child >= 0 && size_t(child) < colliders.size() ? colliders[size_t(child)] : nullptr;
    }
    // The body a collider of this object belongs to (of a rig: the collider's own).
    Rigidbody* BodyOf(const Collider* c) const {
        if (kind != Kind::Rig) return body;
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i] == c) return parts[i].body->body;
        return nullptr;
    }
    // Bullet's object takes the surface of the first collider: an object has one surface, which
    // Bullet combines into each contact afresh.
    void TakeSurface() const;
    // The world pose of a child shape (of a body in a rig: where the rig holds it).
    btTransform ChildTransform(int child) const;
};

// A layer number as physics uses it: 0–31 (anything else is logged and read as 0).
int LayerOf(const Collider& c);
int LayerOf(const Rigidbody& rb);

inline PhysicsObject* HostOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
