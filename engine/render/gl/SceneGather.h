#pragma once
// What one frame draws, gathered from the world on the CPU: every enabled MeshRenderer of an
// active object that the camera can see (posed when its model has an animator), the sun, and
// the particle emitters. No OpenGL here, so the gathering is tested and measured headless.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/MeshData.h"

namespace engine {
class Engine;
class GameObject;
class Light;
class ParticleSystem;
}  // namespace engine

namespace engine::gl {

struct Frustum {
    glm::vec4 planes[6];  // inside where dot(plane.xyz, p) + plane.w >= 0
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Sees(Vector3 centre, float radius) const;
};

struct DrawItem {
    MeshShape mesh = MeshShape::Box;
    MeshDetail detail = MeshDetail::High;
    const Material* material = nullptr;  // null draws the default grey
    glm::mat4 model{1.0f};
    Vector3 scale{1, 1, 1};   // the pattern's metres and the normals follow it
    Color color{1, 1, 1, 1};  // material colour times tint
    Vector3 centre{0, 0, 0};
    float radius = 0;
    bool castShadows = true;
};

struct ParticleItem {
    const ParticleSystem* system = nullptr;
    Vector3 origin{0, 0, 0};
    uint64_t id = 0;
};

struct SceneFrame {
    // Opaque items first, grouped by material so that each group is one draw; then the
    // see-through ones, farthest first.
    std::vector<DrawItem> items;
    size_t opaqueCount = 0;
    std::vector<ParticleItem> particles;
    const Light* sun = nullptr;  // the first enabled Light; null: the renderer's default sun
    Vector3 toSun{0, 1, 0};      // unit vector from the ground to the sun
    bool fog = false;            // the sun's fog, or the front end's
    bool effects = false;        // the fight's effects (Effects) belong in this picture
    size_t culled = 0;
};

struct GatherView {
    Frustum frustum;
    Vector3 eye{0, 0, 0};
    float pixelsPerMetre = 600;  // on screen, of a metre seen 1 m away: picks the detail
    float time = 0;              // game time, for the poses
};

// Fills `frame` (reusing its storage) from the running world as seen from `view`.
void GatherScene(Engine& engine, const GatherView& view, SceneFrame& frame);

}  // namespace engine::gl
