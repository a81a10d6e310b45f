#pragma once
// One hit of a ray, sphere or capsule cast.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0, 0, 0};   // where the cast touched the collider
    Vector3 normal{0, 0, 0};  // the collider's surface normal there
    float distance = 0;       // how far the ray (or the cast shape's centre) travelled
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the body the collider is attached to, if any
    Ref<Transform> transform;  // the collider's transform
};

}  // namespace engine
