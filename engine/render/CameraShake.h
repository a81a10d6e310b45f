#pragma once
// Makes a camera feel the blasts near it: the picture turns a little, and less the farther the
// blast and the older it is. Only the picture shakes; the camera object, and the shots aimed
// from it, keep still.
#include "engine/core/Component.h"

namespace engine {

class CameraShake : public Behaviour {
public:
    ENGINE_TYPE(CameraShake);

    float strength = 1;  // times each blast's own shake; 0 keeps the picture still

    // Degrees the picture may turn now.
    float amplitude() const;
    // The turn of the picture now: a tremor of `amplitude` degrees, from the game clock.
    Quaternion Offset() const;
};

}  // namespace engine
