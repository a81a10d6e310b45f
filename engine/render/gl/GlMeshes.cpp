#include "engine/render/gl/GlMeshes.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

void Attributes() {
    const GLsizei stride = sizeof(BatchVertex);
    const size_t offsets[] = {0, sizeof(Vector3), 2 * sizeof(Vector3), 3 * sizeof(Vector3),
                              4 * sizeof(Vector3)};
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, a == 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsets[a]));
    }
}

template <typename T>
void Fill(GLenum target, const std::vector<T>& data) {
    glBufferData(target, GLsizeiptr(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

}  // namespace

GlMeshes::~GlMeshes() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &casterVao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &casterIbo_);
}

void GlMeshes::Init() {
    for (int s = 0; s < 12; ++s)
        shapes_[s / 2][s % 2] = BuildMesh(MeshShape(s / 2), MeshDetail(s % 2));
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &casterIbo_);
    // Two views of one vertex buffer: all items, and the shadow casters among them.
    for (auto [vao, ibo] : {std::pair{&vao_, ibo_}, std::pair{&casterVao_, casterIbo_}}) {
        glGenVertexArrays(1, vao);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        Attributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    }
    glBindVertexArray(0);
}

void GlMeshes::AppendItem(const DrawItem& d, const MeshData& shape,
                          std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices) {
    const auto base = uint32_t(vertices.size());
    const glm::mat3 turn(d.model);
    // The inverse transpose of rotation x scale is rotation / scale: M S^-2.
    const Vector3 inverseSquare = 1.0f / glm::max(d.scale * d.scale, Vector3(1e-12f));
    const glm::vec4 color(d.color.r, d.color.g, d.color.b, d.color.a);
    for (const MeshVertex& v : shape.vertices)
        vertices.push_back({Vector3(d.model * glm::vec4(v.position, 1.0f)),
                            turn * (v.normal * inverseSquare), v.position * d.scale, v.normal,
                            color});
    for (uint32_t i : shape.indices) indices.push_back(base + i);
}

void GlMeshes::Upload(const SceneFrame& frame) {
    vertices_.clear();
    indices_.clear();
    casterIndices_.clear();
    itemStart_.clear();
    for (size_t k = 0; k < frame.items.size(); ++k) {
        const DrawItem& d = frame.items[k];
        itemStart_.push_back(indices_.size());
        AppendItem(d, shapes_[int(d.mesh)][int(d.detail)], vertices_, indices_);
        if (k < frame.opaqueCount && d.castShadows)
            casterIndices_.insert(casterIndices_.end(), indices_.begin() + long(itemStart_.back()),
                                  indices_.end());
    }
    itemStart_.push_back(indices_.size());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    Fill(GL_ARRAY_BUFFER, vertices_);
    Fill(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(casterVao_);
    Fill(GL_ELEMENT_ARRAY_BUFFER, casterIndices_);
    glBindVertexArray(0);
}

void GlMeshes::DrawItems(size_t first, size_t count) {
    if (first + count >= itemStart_.size()) return;
    const size_t begin = itemStart_[first], end = itemStart_[first + count];
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, GLsizei(end - begin), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(begin * sizeof(uint32_t)));
}

void GlMeshes::DrawCasters() {
    if (casterIndices_.empty()) return;
    glBindVertexArray(casterVao_);
    glDrawElements(GL_TRIANGLES, GLsizei(casterIndices_.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
