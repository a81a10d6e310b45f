/*
 * Describes the mesh renderer's fields to reflection, under these string names, on top of what
 * Behaviour describes.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
    t.base<Behaviour>()
        .field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("tint", &MeshRenderer::tint)
        .field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace engine
