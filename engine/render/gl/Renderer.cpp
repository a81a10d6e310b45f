#include "engine/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::gl {

bool Renderer::Init(std::string* why) {
    return scene_.Init(why) && ui_.Init(why);
}

void Renderer::DrawWorld(Engine& engine, Vector2 size, const RenderOptions& options) {
    glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
    Camera::aspect = size.x / std::max(size.y, 1.0f);
    Camera* camera = Camera::Viewing();
    stats_ = {};
    if (!camera) {
        // Menus have no camera: a dark backdrop behind their canvases.
        glClearColor(0.04f, 0.05f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    ViewDesc view = ViewOf(*camera, size);
    if (!view.blind) {
        const float pixelsPerMetre =
            size.y / (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
        GatherScene(engine,
                    {Frustum::FromMatrix(view.projection * view.view), view.eye, pixelsPerMetre,
                     Time::time},
                    frame_);
        frame_.fog = frame_.fog || options.fog;
    }
    scene_.Draw(frame_, view, Time::time);
    if (!view.blind)
        stats_ = {frame_.items.size(), frame_.culled, frame_.particles.size(), scene_.triangles(),
                  scene_.shadowTriangles()};
}

void Renderer::BeginUi(Engine& engine, Vector2 size, const UiHighlight& highlight) {
    ui_.Begin(size);
    CollectUi(engine, size, nodes_);
    DrawUi(nodes_, ui_, size, highlight);
}

}  // namespace engine::gl
