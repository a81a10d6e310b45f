/*
 * Locks all three rotation axes by giving Joint::Build equal, zero bounds.
 */
#include "engine/physics/FixedJoint.h"

namespace engine {

void FixedJoint::Describe(TypeInfo<FixedJoint>& t) {
    t.base<Joint>();
}

void FixedJoint::AngularLimits(Vector3& lower, Vector3& upper) const {
    lower = upper = Vec3::zero;
}

}  // namespace engine
