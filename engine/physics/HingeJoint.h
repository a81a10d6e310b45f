#pragma once
// A hinge about `axis`, turning between `minAngle` and `maxAngle` degrees (a door, a knee);
// with useLimits off it turns freely.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    ENGINE_TYPE(HingeJoint);

    bool useLimits = false;
    float minAngle = -90.0f;
    float maxAngle = 90.0f;

protected:
    void AngularLimits(Vector3& lower, Vector3& upper) const override;
};

}  // namespace engine
