#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (before the object's scale) around `center`.
class BoxCollider : public Collider {
public:
    ENGINE_TYPE(BoxCollider);

    Vector3 size{1, 1, 1};

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    ShapeKey Key() const override;
    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;
};

}  // namespace engine
