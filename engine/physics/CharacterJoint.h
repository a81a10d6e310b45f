#pragma once
// A ball joint with limits, for ragdoll limbs: twist about `axis` between the low and high
// limits, swing about the other two axes within ±swing1Limit and ±swing2Limit (degrees).
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    ENGINE_TYPE(CharacterJoint);

    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;  // about secondaryAxis
    float swing2Limit = 40.0f;  // about the third axis

protected:
    void AngularLimits(Vector3& lower, Vector3& upper) const override;
};

}  // namespace engine
