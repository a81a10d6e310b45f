/*
 * Turns a list of vertices and indices into a Bullet collision shape, and into plain world-space
 * triangles for callers that gather geometry. Both the triangle-mesh shape and the gathered
 * triangles pass through the same index check, so a bad index never reads past the vertices; the
 * convex hull uses the vertices alone.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A triangle-mesh shape that owns the triangles it points at.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised before mesh_, so it takes the raw pointer while the parameter still
    // owns the mesh.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

void MeshCollider::Describe(TypeInfo<MeshCollider>& t) {
    t.base<Collider>()
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("convex", &MeshCollider::convex);
}

std::vector<int> MeshCollider::ValidTriangles() const {
    std::vector<int> out;
    int bad = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            ok = ok && triangles[i + k] >= 0 && size_t(triangles[i + k]) < vertices.size();
        if (ok)
            out.insert(out.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        else
            ++bad;
    }
    // Leftover indices count as one more triangle: with 7 indices the loop checks two triangles
    // and the seventh adds 1 to the count.
    if (bad || triangles.size() % 3)
        Log("MeshCollider on '{}': {} triangles name missing vertices or are incomplete; skipped",
            gameObject()->name, bad + int(triangles.size() % 3 != 0));
    return out;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
    Rigidbody* rb = attachedRigidbody();
    bool hull = convex;
    // Without a body, or on a kinematic one, the mesh keeps its triangles.
    if (!hull && rb && !rb->isKinematic()) {
        Log("MeshCollider on '{}' is not convex; on a dynamic body it acts as its convex hull",
            gameObject()->name);
        hull = true;
    }
    if (hull) {
        auto shape = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point, so recalcLocalAabb must follow
        // the loop. `center` is left out here, as ColliderPose adds it to the pose.
        for (const Vector3& v : vertices) shape->addPoint(ToBt(v * scale), false);
        shape->recalcLocalAabb();
        return shape;
    }
    std::vector<int> tris = ValidTriangles();
    if (tris.empty()) return std::make_unique<btEmptyShape>();
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i < tris.size(); i += 3)
        mesh->addTriangle(ToBt(vertices[size_t(tris[i])] * scale),
                          ToBt(vertices[size_t(tris[i + 1])] * scale),
                          ToBt(vertices[size_t(tris[i + 2])] * scale));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

ShapeKey MeshCollider::Key() const {
    return ShapeKey{{center.x, center.y, center.z, float(vertices.size()), float(triangles.size()),
                     convex ? 1.0f : 0.0f}};
}

void MeshCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    const Transform* t = transform();
    // Three floats make a vertex: with 12 floats already in `verts`, base is 4 and this mesh's
    // index 2 becomes 6. Every vertex is appended, even unused ones, so one offset fits all
    // indices.
    int base = int(verts.size() / 3);
    for (const Vector3& v : vertices) {
        Vector3 w = t->TransformPoint(v + center);
        verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    for (int i : ValidTriangles()) tris.push_back(base + i);
}

}  // namespace engine
