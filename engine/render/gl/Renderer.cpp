#include "engine/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/ModelView.h"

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
    // Only the picture shakes: the camera object, and every shot aimed from it, keep still.
    if (auto* shake = camera->GetComponent<CameraShake>(); shake && shake->enabled())
        view.view = glm::mat4_cast(shake->Offset()) * view.view;
    if (!view.blind) {
        const float pixelsPerMetre =
            size.y / (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
        GatherScene(engine,
                    {Frustum::FromMatrix(view.projection * view.view), view.eye, pixelsPerMetre,
                     Time::time},
                    frame_);
        frame_.fog = frame_.fog || options.fog;
        frame_.effects = true;
    }
    scene_.Draw(frame_, view, Time::time);
    if (!view.blind)
        stats_ = {frame_.items.size(), frame_.culled, frame_.particles.size(),
                  scene_.effectQuads(),     scene_.triangles(), scene_.shadowTriangles()};
}

void Renderer::BeginUi(Engine& engine, Vector2 size, const UiHighlight& highlight) {
    ui_.Begin(size);
    CollectUi(engine, size, nodes_);
    // A model view splits the UI pass: what comes before it is drawn first, then its camera's
    // picture inside its rectangle, then the rest of the UI over that.
    const std::span<const UiNode> nodes = nodes_;
    size_t from = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto* view = nodes[i].object->GetComponent<ModelView>();
        if (!view || !view->enabled() || !view->camera) continue;
        DrawUi(nodes.subspan(from, i + 1 - from), ui_, size, highlight);
        ui_.End();
        DrawModelView(engine, *view->camera, nodes[i].rect, size);
        ui_.Begin(size);
        from = i + 1;
    }
    DrawUi(nodes.subspan(from), ui_, size, highlight);
}

void Renderer::DrawModelView(Engine& engine, const Camera& camera, const Rect& rect,
                             Vector2 size) {
    const int x = int(std::round(rect.x)), y = int(std::round(rect.y));
    const int w = int(std::round(rect.width)), h = int(std::round(rect.height));
    if (w < 1 || h < 1) return;
    ViewDesc view = ViewOf(camera, {float(w), float(h)});
    if (view.blind) return;
    const float pixelsPerMetre = float(h) / (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
    GatherScene(engine,
                {Frustum::FromMatrix(view.projection * view.view), view.eye, pixelsPerMetre,
                 Time::time},
                viewFrame_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glViewport(x, y, w, h);
    // The shadow pass draws into its own square target with its own viewport; a few models on
    // a stand need no shadows.
    const bool shadows = scene_.shadows;
    scene_.shadows = false;
    scene_.Draw(viewFrame_, view, Time::time);
    scene_.shadows = shadows;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
}

}  // namespace engine::gl
