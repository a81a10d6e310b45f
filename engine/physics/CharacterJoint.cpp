/*
 * Supplies Joint::Build with angle bounds in degrees: twist on the frame's x axis, symmetric swing
 * on y and z.
 */
#include "engine/physics/CharacterJoint.h"

namespace engine {

void CharacterJoint::Describe(TypeInfo<CharacterJoint>& t) {
    t.base<Joint>()
        .field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .field("swing1Limit", &CharacterJoint::swing1Limit)
        .field("swing2Limit", &CharacterJoint::swing2Limit);
}

void CharacterJoint::AngularLimits(Vector3& lower, Vector3& upper) const {
    // The defaults give (-20, -40, -40) up to (70, 40, 40).
    lower = {lowTwistLimit, -swing1Limit, -swing2Limit};
    upper = {highTwistLimit, swing1Limit, swing2Limit};
}

}  // namespace engine
