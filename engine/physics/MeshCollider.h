#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Level geometry given as triangles: `vertices` in the object's local space and `triangles`,
// three indices per triangle. A mesh is static unless `convex` is set, which makes it the
// convex hull of its vertices (the only form a dynamic body can use; a non-convex mesh on a
// dynamic body is turned into its hull, with a log line).
class MeshCollider : public Collider {
public:
    ENGINE_TYPE(MeshCollider);

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool convex = false;

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    ShapeKey Key() const override;
    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;

private:
    // The triangles whose three indices name vertices; a bad index is logged once per call.
    std::vector<int> ValidTriangles() const;
};

}  // namespace engine
