#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center`: `height` end to end (at least 2 × radius) along the local axis
// `direction` (0 x, 1 y, 2 z). The height scales with that axis, the radius with the larger
// of the other two.
class CapsuleCollider : public Collider {
public:
    ENGINE_TYPE(CapsuleCollider);

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    ShapeKey Key() const override;
    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;
};

}  // namespace engine
