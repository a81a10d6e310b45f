#pragma once
// One frame's picture of the running world: the 3D pass from the main camera, then the UI
// pass, into the framebuffer that is bound. The front end may add to the UI pass (on-screen
// controls, a frame-time counter) between BeginUi and EndUi.
#include <string>
#include <vector>

#include "engine/render/gl/SceneGather.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiPass.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace engine::gl {

struct RenderOptions {
    // Fog the front end asks for although the sun has none (the snow's weather, say).
    bool fog = false;
};

struct RenderStats {
    size_t drawn = 0, culled = 0, particles = 0, effectQuads = 0;
    size_t triangles = 0, shadowTriangles = 0;
};

class Renderer {
public:
    bool Init(std::string* why);

    void DrawWorld(Engine& engine, Vector2 size, const RenderOptions& options);
    void BeginUi(Engine& engine, Vector2 size, const UiHighlight& highlight);
    UiPainter& painter() { return ui_; }
    void EndUi() { ui_.End(); }

    const RenderStats& stats() const { return stats_; }
    SceneRenderer& scene() { return scene_; }

private:
    // What `camera` sees, drawn inside `rect` (screen pixels) of a screen of `size`.
    void DrawModelView(Engine& engine, const Camera& camera, const Rect& rect, Vector2 size);

    SceneRenderer scene_;
    UiPainter ui_;
    SceneFrame frame_;
    SceneFrame viewFrame_;  // a model view's, kept apart so the world's stats stay its own
    std::vector<UiNode> nodes_;
    RenderStats stats_;
};

}  // namespace engine::gl
