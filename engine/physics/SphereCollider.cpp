/*
 * Derives a Bullet sphere, a shape key and, for triangles, a box from the authored centre and
 * radius.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
    t.base<Collider>().field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // A negative radius or scale counts by its size, and the floor keeps a zero from giving an
    // empty sphere: 0.5 under scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(radius) * s));
}

ShapeKey SphereCollider::Key() const {
    return ShapeKey{{center.x, center.y, center.z, radius}};
}

void SphereCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    AppendBox(center, Vector3(radius), verts, tris);
}

}  // namespace engine
