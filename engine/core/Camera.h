#pragma once
// A view into the world. Headless runs use it for aiming rays; the desktop renders from it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    ENGINE_TYPE(Camera);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // higher draws later (on top)
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // Width over height of the screen it draws to; the desktop sets it, headless keeps 16:9.
    static inline float aspect = 16.0f / 9.0f;

    // The first enabled camera tagged "MainCamera", or the first enabled camera.
    static Camera* main();
    // The camera the screen shows: the enabled one of highest depth whose object is not on
    // its way out, the main camera among equals. A cut scene's own camera takes the screen
    // this way while the player's stays where it is.
    static Camera* Viewing();

    // Viewport coordinates: (0,0) bottom-left, (1,1) top-right; z ignored.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
};

}  // namespace engine
