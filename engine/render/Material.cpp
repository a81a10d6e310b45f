/*
 * Registers a material's fields by name and builds materials in code, handing each to Assets.
 */
#include "engine/render/Material.h"

#include "engine/core/Assets.h"

namespace engine {

void Material::Describe(TypeInfo<Material>& t) {
    t.field("name", &Material::name)
        .field("color", &Material::color)
        .field("secondary", &Material::secondary)
        .field("pattern", &Material::pattern)
        .field("tiling", &Material::tiling)
        .field("emission", &Material::emission)
        .field("roughness", &Material::roughness)
        .field("metal", &Material::metal);
}

Material* Material::Create(std::string name, Color color, Pattern pattern, Color secondary,
                           float tiling) {
    // Emission, roughness and metal are not parameters and keep their defaults.
    auto m = std::make_unique<Material>();
    m->name = std::move(name);
    m->color = color;
    m->pattern = pattern;
    m->secondary = secondary;
    m->tiling = tiling;
    // Ownership moves into Assets, so callers must not delete the plain pointer. The cast relies
    // on Add returning the object it was given.
    return static_cast<Material*>(Assets::Add(std::move(m)));
}

}  // namespace engine
