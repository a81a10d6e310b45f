#include "engine/physics/HingeJoint.h"

namespace engine {

void HingeJoint::Describe(TypeInfo<HingeJoint>& t) {
    t.base<Joint>()
        .field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle);
}

void HingeJoint::AngularLimits(Vector3& lower, Vector3& upper) const {
    // Lower above upper leaves the hinge axis free.
    lower = {useLimits ? minAngle : 1.0f, 0, 0};
    upper = {useLimits ? maxAngle : -1.0f, 0, 0};
}

}  // namespace engine
