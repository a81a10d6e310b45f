/*
 * Chooses the camera to look through and turns its transform and lens fields into rays and
 * matrices. ViewportPointToRay and the matrices use the same field of view, aspect and transform,
 * and must keep agreeing, or aiming drifts away from the picture.
 */
#include "engine/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

void Camera::Describe(TypeInfo<Camera>& t) {
    t.base<Behaviour>()
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Component* c : Engine::Current().FindObjectsOfType(TypeOf<Camera>())) {
        auto cam = static_cast<Camera*>(c);
        if (!cam->enabled()) continue;
        if (cam->CompareTag("MainCamera")) return cam;
        if (!first) first = cam;
    }
    return first;
}

namespace {
// Checks the ancestors too, since a child goes when its parent is destroyed.
bool Leaving(const Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->destroyQueued()) return true;
    return false;
}
}  // namespace

Camera* Camera::Viewing() {
    Camera* best = main();
    if (best && Leaving(best->transform())) best = nullptr;
    for (Component* c : Engine::Current().FindObjectsOfType(TypeOf<Camera>())) {
        auto cam = static_cast<Camera*>(c);
        if (!cam->enabled() || Leaving(cam->transform())) continue;
        // Strictly greater, so the main camera wins a tie: at depth 0 against 0 it stays, and a
        // camera at depth 1 takes over.
        if (!best || cam->depth > best->depth) best = cam;
    }
    return best;
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Half the view's height at distance 1. At 60 degrees that is about 0.577, and at 16:9 the
    // right edge lies at x = 1.026; viewport (0.5, 0.5) gives straight ahead.
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float x = (viewport.x * 2.0f - 1.0f) * tanHalf * aspect;
    float y = (viewport.y * 2.0f - 1.0f) * tanHalf;
    Transform* t = transform();
    Vector3 dir = glm::normalize(t->rotation() * Vector3(x, y, 1.0f));
    return Ray{t->position() + dir * nearClipPlane, dir};
}

glm::mat4 Camera::ViewMatrix() const {
    // Our forward is +Z; GL looks down -Z, so mirror Z in view space.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), transform()->position()) *
                      glm::mat4_cast(transform()->rotation());
    // The mirror applies after the inverse: a point 5 ahead has z = 5 in camera space and ends at
    // -5.
    return glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

}  // namespace engine
