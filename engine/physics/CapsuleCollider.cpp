/*
 * Turns a capsule's fields into a Bullet shape, a comparison key and box triangles. Only MakeShape
 * applies the scale; the key and the triangles use the fields as they are.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
    t.base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        Log("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1 (y)",
            gameObject()->name, direction);
        axis = 1;
    }
    Vector3 s = glm::abs(scale);
    // Radius 0.5, height 2 and scale (1, 2, 3) along y give r = 0.5 * 3 = 1.5.
    float r = std::max(1e-4f, std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]));
    // Bullet wants the length between the cap centres: 2 * 2 - 2 * 1.5 = 1 in that example. A
    // capsule too short for its caps becomes a sphere.
    float straight = std::max(0.0f, std::fabs(height) * s[axis] - 2 * r);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

ShapeKey CapsuleCollider::Key() const {
    return ShapeKey{{center.x, center.y, center.z, radius, height, float(direction)}};
}

void CapsuleCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    Vector3 half(radius);
    // The defaults give half extents (0.5, 1, 0.5), a box enclosing the capsule.
    if (direction >= 0 && direction <= 2) half[direction] = std::max(radius, height * 0.5f);
    AppendBox(center, half, verts, tris);
}

}  // namespace engine
