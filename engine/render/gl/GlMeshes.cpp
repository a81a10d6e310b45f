#include "engine/render/gl/GlMeshes.h"

#include <epoxy/gl.h>

#include "engine/render/gl/MeshData.h"

namespace engine::gl {

namespace {
constexpr GLuint kFirstInstanceAttribute = 2;  // model columns 2-5, colour 6, scale 7
}

GlMeshes::~GlMeshes() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instances_);
}

void GlMeshes::Init() {
    glGenBuffers(1, &instances_);
    for (int s = 0; s < 6; ++s) {
        MeshData data = BuildMesh(MeshShape(s));
        Mesh& m = meshes_[s];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = int(data.indices.size());
        for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

void GlMeshes::Upload(const std::vector<InstanceRecord>& records) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const size_t bytes = records.size() * sizeof(InstanceRecord);
    // A fresh store each pass, so the driver need not wait for the last frame's draws.
    if (bytes > capacity_) capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), records.data());
}

void GlMeshes::Draw(MeshShape shape, size_t first, size_t count) {
    Mesh& m = meshes_[int(shape)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const size_t base = first * sizeof(InstanceRecord);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kFirstInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE,
                              sizeof(InstanceRecord),
                              reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    glVertexAttribPointer(kFirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE,
                          sizeof(InstanceRecord),
                          reinterpret_cast<void*>(base + sizeof(glm::mat4)));
    glVertexAttribPointer(kFirstInstanceAttribute + 5, 3, GL_FLOAT, GL_FALSE,
                          sizeof(InstanceRecord),
                          reinterpret_cast<void*>(base + sizeof(glm::mat4) + sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
}

}  // namespace engine::gl
