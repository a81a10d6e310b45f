#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    ENGINE_TYPE(SphereCollider);

    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    ShapeKey Key() const override;
    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;
};

}  // namespace engine
