#pragma once
// World poses of colliders and bodies as Bullet transforms.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"

namespace engine {

inline btTransform TransformPose(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}

// A collider's shape is centred on its `center`, which scales with its object.
inline btTransform ColliderPose(const Collider& c, const Vector3& scale) {
    return TransformPose(*c.transform()) *
           btTransform(btQuaternion::getIdentity(), ToBt(c.center * scale));
}

inline bool PoseFinite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) &&
           std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}

inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
