// The generated shapes: the sizes level designers build with, and faces that point outwards
// (the renderer culls back faces, so an inward face is an invisible one).
#include <gtest/gtest.h>

#include "engine/render/gl/MeshData.h"

using engine::MeshShape;
using engine::Vector3;
using engine::gl::BuildMesh;

TEST(MeshDataTest, ShapesHaveTheirDocumentedSizeAndOutwardFaces) {
    const struct {
        MeshShape shape;
        Vector3 half;  // half extents
        bool closed;   // a solid around the origin, so outwards is away from it
        Vector3 facing;
    } cases[] = {
        {MeshShape::Box, {0.5f, 0.5f, 0.5f}, true, {}},
        {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, true, {}},
        {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}, true, {}},
        {MeshShape::Cylinder, {0.5f, 1.0f, 0.5f}, true, {}},
        {MeshShape::Plane, {5.0f, 0.0f, 5.0f}, false, {0, 1, 0}},
        {MeshShape::Quad, {0.5f, 0.5f, 0.0f}, false, {0, 0, -1}},
    };
    for (const auto& c : cases)
        for (auto detail : {engine::gl::MeshDetail::High, engine::gl::MeshDetail::Low,
                            engine::gl::MeshDetail::Least}) {
            SCOPED_TRACE(int(c.shape) * 10 + int(detail));
            engine::gl::MeshData m = BuildMesh(c.shape, detail);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            Vector3 lo(1e9f), hi(-1e9f);
            for (const auto& v : m.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            }
            EXPECT_LT(glm::length(hi - c.half), 1e-4f);
            EXPECT_LT(glm::length(lo + c.half), 1e-4f);
            int inward = 0;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                Vector3 a = m.vertices[m.indices[i]].position,
                        b = m.vertices[m.indices[i + 1]].position,
                        d = m.vertices[m.indices[i + 2]].position;
                Vector3 n = glm::cross(b - a, d - a);
                if (glm::length(n) < 1e-7f) continue;  // the poles' slivers
                Vector3 out = c.closed ? (a + b + d) / 3.0f : c.facing;
                if (glm::dot(n, out) <= 0) ++inward;
            }
            EXPECT_EQ(inward, 0);
        }
}
