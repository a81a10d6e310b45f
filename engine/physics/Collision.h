#pragma once
// What a component learns about a contact: the other side, where the two touch, how hard.
// Handed to OnCollisionEnter after the physics step that made the contact.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // unit, from the other collider towards this one
    float separation = 0;     // negative while the two overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other collider's body, if it has one
    Ref<Transform> transform;  // the other collider's transform
    Ref<GameObject> gameObject;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus ours, before the step
    Vector3 impulse{0, 0, 0};           // total impulse the step applied to resolve the contact
    int contactCount() const { return int(contacts.size()); }
};

}  // namespace engine
