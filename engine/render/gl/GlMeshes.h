#pragma once
// The generated shapes on the GPU, drawn many at a time: each draw takes a run of per-instance
// records (model matrix, colour, scale) from one shared buffer.
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine::gl {

struct InstanceRecord {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 scale;  // xyz; w pads the record to 96 bytes
};

class GlMeshes {
public:
    GlMeshes() = default;
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    void Init();
    // Replaces the instance buffer's contents for this pass.
    void Upload(const std::vector<InstanceRecord>& records);
    // Draws `count` instances of `shape` from record `first` of the last upload.
    void Draw(MeshShape shape, size_t first, size_t count);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    Mesh meshes_[6];
    unsigned instances_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine::gl
