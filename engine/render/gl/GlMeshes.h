#pragma once
// The frame's meshes in one buffer: every gathered item's shape is put into world space on the
// CPU, so that a run of items sharing a material is a single draw and the shadow pass is one
// (drawn from a stream of its own: positions only, round shapes at their least detail).
// A software rasterizer pays for every draw and every instance on the submitting thread; a few
// tens of thousands of vertices transformed here cost far less.
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/gl/MeshData.h"
#include "engine/render/gl/SceneGather.h"

namespace engine::gl {

struct BatchVertex {
    Vector3 position;    // world
    Vector3 normal;      // world, not normalised
    Vector3 pattern;     // the object's own metres, where patterns are laid
    Vector3 faceNormal;  // in the object, to pick the pattern's plane
    glm::vec4 color;
};

class GlMeshes {
public:
    GlMeshes() = default;
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    void Init();
    // Builds and uploads this frame's vertices and indices from its items.
    void Upload(const SceneFrame& frame);
    // Draws items [first, first + count) of the frame last uploaded.
    void DrawItems(size_t first, size_t count);
    // Draws every opaque item that casts a shadow.
    void DrawCasters();
    // Of the frame last uploaded.
    size_t triangles() const { return indices_.size() / 3; }
    size_t casterTriangles() const { return casterIndices_.size() / 3; }

    static void AppendItem(const DrawItem& item, const MeshData& shape,
                           std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices);

private:
    void AppendCaster(const DrawItem& item, const MeshData& shape);

    MeshData shapes_[6][kMeshDetails];  // by shape and detail
    std::vector<BatchVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Vector3> casterVertices_;  // world positions
    std::vector<uint32_t> casterIndices_;
    std::vector<size_t> itemStart_;  // first index of each item in indices_, and the end
    enum Buffer { kVertices, kIndices, kCasterVertices, kCasterIndices };
    unsigned vao_ = 0, casterVao_ = 0, buffers_[4] = {};
};

}  // namespace engine::gl
