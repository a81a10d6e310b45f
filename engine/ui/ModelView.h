#pragma once
// A window into the 3D world on a UI panel: the desktop draws what `camera` sees inside this
// element's rectangle, over the UI drawn before it and under the UI drawn after it, as a shop
// shows its goods turning on a stand. The camera is usually left disabled, so that it does not
// take the whole screen as well. Headless it is plain state.
#include "engine/core/Camera.h"

namespace engine {

class ModelView : public Behaviour {
public:
    ENGINE_TYPE(ModelView);

    Ref<Camera> camera;
};

}  // namespace engine
