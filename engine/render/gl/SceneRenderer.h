#pragma once
// The 3D pass: a sky, the gathered meshes lit by the sun (and by the blasts' light pulses) with
// soft shadows and procedural patterns, fog when the frame asks for it, the particle emitters
// and the fight's effects. Draws into whatever framebuffer is bound.
#include <map>
#include <string>
#include <vector>

#include "engine/render/gl/EffectsPass.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SceneGather.h"

namespace engine {
class Camera;
}

namespace engine::gl {

struct ViewDesc {
    glm::mat4 view{1.0f}, projection{1.0f};
    Vector3 eye{0, 0, 0}, forward{0, 0, 1};
    float fieldOfView = 60;  // vertical degrees
    Vector2 viewport{1, 1};  // pixels
    Color background{0, 0, 0, 1};
    // A far plane at or before the near plane leaves nothing to see: the camera shows only its
    // background colour (the opening cut scene blinds the player's camera this way).
    bool blind = false;
};

ViewDesc ViewOf(const Camera& camera, Vector2 viewport);

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False, with `why`, when a shader does not build on this driver.
    bool Init(std::string* why);
    // `time` is game time, which moves the particles.
    void Draw(const SceneFrame& frame, const ViewDesc& view, float time);

    bool shadows = true;
    // Triangles the last frame sent to the main and shadow passes.
    size_t triangles() const { return meshes_.triangles(); }
    size_t shadowTriangles() const { return Shadowing() ? meshes_.casterTriangles() : 0; }
    // Effect quads the last frame drew.
    size_t effectQuads() const { return effects_.drawn(); }

private:
    void DrawShadowMap(const SceneFrame& frame, const ViewDesc& view);
    // Shadows work here and the player wants them.
    bool Shadowing() const;
    void DrawSky(const SceneFrame& frame, const ViewDesc& view);
    // The solid items, the sky behind them, then the see-through items.
    void DrawItems(const SceneFrame& frame, const ViewDesc& view);
    void DrawParticles(const SceneFrame& frame, const ViewDesc& view, float time);
    void SetMaterial(const Material* material);
    void SetLightPulses(const SceneFrame& frame, float time);

    GlMeshes meshes_;
    EffectsPass effects_;
    GlProgram lit_, shadow_, sky_, particles_;
    unsigned emptyVao_ = 0;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    glm::mat4 shadowMatrix_{1.0f};
    // When each stopped emitter stopped, so that its last flakes fall on instead of vanishing.
    std::map<uint64_t, float> stoppedAt_;
};

}  // namespace engine::gl
