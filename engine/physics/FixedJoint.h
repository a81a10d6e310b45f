#pragma once
// Holds two bodies (or a body and the world) together as they are when the joint forms.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    ENGINE_TYPE(FixedJoint);

protected:
    void AngularLimits(Vector3& lower, Vector3& upper) const override;
};

}  // namespace engine
