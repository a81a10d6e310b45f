#pragma once
// What an object looks like: one generated mesh with one material. The level dressing swaps
// materials; the desktop renderer draws every enabled renderer of an active object.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };
template <>
struct EnumNames<MeshShape> {
    static inline const std::vector<std::string> names = {"Box",      "Sphere", "Capsule",
                                                          "Cylinder", "Plane",  "Quad"};
};

class MeshRenderer : public Behaviour {
public:
    ENGINE_TYPE(MeshRenderer);

    MeshShape mesh = MeshShape::Box;
    Ref<Material> material;
    Color tint{1, 1, 1, 1};  // multiplied with the material colour (per-object variation)
    bool castShadows = true;

    // The material in use, or null when none is set.
    Material* sharedMaterial() const { return material.get(); }
};

}  // namespace engine
