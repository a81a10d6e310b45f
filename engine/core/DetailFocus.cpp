/*
 * Keeps the point that Far measures from, so Find has to run before Far in a step; the returned
 * pointer aims at that stored copy.
 */
#include "engine/core/DetailFocus.h"

#include "engine/core/Transform.h"

namespace engine {

const Vector3* DetailFocus::Find() {
    Camera* camera = camera_.get();
    // The count starts at 0, so the first call searches; later ones wait 250 calls unless the held
    // camera is disabled.
    if (--search_ <= 0 || (camera && !camera->isActiveAndEnabled())) {
        camera = Camera::main();
        camera_ = camera;
        search_ = kSearchSteps;
    }
    has_ = camera != nullptr;
    if (has_) at_ = camera->transform()->position();
    return has_ ? &at_ : nullptr;
}

void DetailFocus::Forget() {
    camera_ = nullptr;
    has_ = false;
    search_ = 0;
}

}  // namespace engine
