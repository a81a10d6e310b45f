/*
 * Joins a frame's items into one world-space vertex and index list, so that any run of
 * neighbouring items is a single draw call. Init builds the shapes and vertex arrays once; Upload
 * then refills the buffers for each frame, and DrawItems and DrawCasters draw from what it left.
 * Shadow casters have lists of their own, with positions only and the simplest shapes. The CPU
 * lists stay after the upload because the draw calls take their counts from them.
 */
#include "engine/render/gl/GlMeshes.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

// Describes BatchVertex for the vertex array and array buffer bound at the time: four vectors of
// three floats, then the colour with four. The offsets are worked out by hand, so they must follow
// any change to the struct's order.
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

// Uploads the data padded to a power of two elements: a buffer given data of the size it
// already has keeps its storage, so the driver neither allocates nor clears fresh pages for it
// every frame.
template <typename T>
void Fill(GLenum target, std::vector<T>& data) {
    // 1500 elements are sent as 2048, and an empty list as 1024. The list shrinks back afterwards,
    // so its size still tells how much is real; no index refers to the padding.
    const size_t used = data.size();
    size_t padded = 1024;
    while (padded < used) padded *= 2;
    data.resize(padded);
    glBufferData(target, GLsizeiptr(padded * sizeof(T)), data.data(), GL_STREAM_DRAW);
    data.resize(used);
}

}  // namespace

GlMeshes::~GlMeshes() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &casterVao_);
    glDeleteBuffers(4, buffers_);
}

void GlMeshes::Init() {
    for (int s = 0; s < 6; ++s)
        for (int d = 0; d < kMeshDetails; ++d)
            shapes_[s][d] = BuildMesh(MeshShape(s), MeshDetail(d));
    // Each index buffer below is bound while its own vertex array is, because the vertex array is
    // what remembers it.
    glGenBuffers(4, buffers_);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[kVertices]);
    Attributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[kIndices]);
    // The shadow pass reads positions only.
    glGenVertexArrays(1, &casterVao_);
    glBindVertexArray(casterVao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[kCasterVertices]);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[kCasterIndices]);
    glBindVertexArray(0);
}

void GlMeshes::AppendItem(const DrawItem& d, const MeshData& shape,
                          std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices) {
    // Indices count from the shape's own first vertex and have to be shifted: with 100 vertices
    // already in the list, index 2 becomes 102.
    const auto base = uint32_t(vertices.size());
    const glm::mat3 turn(d.model);
    const Vector3 at(d.model[3]);
    // The inverse transpose of rotation x scale is rotation / scale: M S^-2.
    const Vector3 inverseSquare = 1.0f / glm::max(d.scale * d.scale, Vector3(1e-12f));
    // A column of the model matrix is as long as its scale. With a scale of 2 it is multiplied by
    // 1 / 4 and ends up 0.5 long, which is 1 / scale. The lower limit above keeps a scale of zero
    // from dividing by zero.
    const glm::mat3 normalTurn(turn[0] * inverseSquare.x, turn[1] * inverseSquare.y,
                               turn[2] * inverseSquare.z);
    const glm::vec4 color(d.color.r, d.color.g, d.color.b, d.color.a);
    vertices.resize(base + shape.vertices.size());
    // Taken after the resize, which may move the storage.
    BatchVertex* out = vertices.data() + base;
    for (const MeshVertex& v : shape.vertices)
        *out++ = {turn * v.position + at, normalTurn * v.normal, v.position * d.scale, v.normal,
                  color};
    const size_t first = indices.size();
    indices.resize(first + shape.indices.size());
    uint32_t* index = indices.data() + first;
    for (uint32_t i : shape.indices) *index++ = base + i;
}

// Does the same as AppendItem for positions alone, into the caster lists.
void GlMeshes::AppendCaster(const DrawItem& d, const MeshData& shape) {
    const auto base = uint32_t(casterVertices_.size());
    const glm::mat3 turn(d.model);
    const Vector3 at(d.model[3]);
    for (const MeshVertex& v : shape.vertices) casterVertices_.push_back(turn * v.position + at);
    for (uint32_t i : shape.indices) casterIndices_.push_back(base + i);
}

// Opaque items come first in the frame, and only those may cast shadows. itemStart_ ends with one
// entry more than there are items: items of 36 and 6 indices give 0, 36, 42, so each item's end is
// the next one's start.
void GlMeshes::Upload(const SceneFrame& frame) {
    vertices_.clear();
    indices_.clear();
    casterVertices_.clear();
    casterIndices_.clear();
    itemStart_.clear();
    for (size_t k = 0; k < frame.items.size(); ++k) {
        const DrawItem& d = frame.items[k];
        itemStart_.push_back(indices_.size());
        AppendItem(d, shapes_[int(d.mesh)][int(d.detail)], vertices_, indices_);
        // A caster's shadow is a few texels across: the least detail draws it as well.
        if (k < frame.opaqueCount && d.castShadows)
            AppendCaster(d, shapes_[int(d.mesh)][int(MeshDetail::Least)]);
    }
    itemStart_.push_back(indices_.size());
    // Binding the vertex array also selects its index buffer, so the second Fill writes to the
    // right one. The array buffer is not part of that state and is bound by hand.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[kVertices]);
    Fill(GL_ARRAY_BUFFER, vertices_);
    Fill(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(casterVao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[kCasterVertices]);
    Fill(GL_ARRAY_BUFFER, casterVertices_);
    Fill(GL_ELEMENT_ARRAY_BUFFER, casterIndices_);
    glBindVertexArray(0);
}

void GlMeshes::DrawItems(size_t first, size_t count) {
    // With two items the list has three entries: first 0 with count 2 passes, count 3 draws
    // nothing. Before the first Upload the list is empty and every call returns here.
    if (first + count >= itemStart_.size()) return;
    const size_t begin = itemStart_[first], end = itemStart_[first + count];
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, GLsizei(end - begin), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(begin * sizeof(uint32_t)));
}

// Draws all casters at once, by the real index count rather than the padded one.
void GlMeshes::DrawCasters() {
    if (casterIndices_.empty()) return;
    glBindVertexArray(casterVao_);
    glDrawElements(GL_TRIANGLES, GLsizei(casterIndices_.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
