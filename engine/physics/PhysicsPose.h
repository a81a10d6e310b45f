#pragma once
// World poses of colliders and bodies as Bullet transforms.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"

namespace engine {

// A transform's world pose, as position() and rotation() work it out (a scene root's is its
// local pose, no matrices needed), without writing the transform's rotation cache: physics
// reads a pose once a step, and a cache line written for each of thousands of bones costs more
// than the product it saves.
inline void WorldPose(const Transform& t, Vector3& p, Quaternion& q) {
    const Transform* up = t.parent();
    p = up ? up->TransformPoint(t.localPosition()) : t.localPosition();
    q = up ? up->rotation() * t.localRotation() : t.localRotation();
}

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

// Bullet's broadphase tree corrupts its own memory on bounds of about 1e13 m and more.
inline bool InsideWorld(const btCollisionShape& shape, const btTransform& pose) {
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    for (int i = 0; i < 3; ++i)
        if (!(lo[i] >= -kWorldExtent && hi[i] <= kWorldExtent)) return false;
    return true;
}

// False, with a log line, for a collider InsideWorld refuses.
inline bool AdmitCollider(const Collider& c, const btCollisionShape& shape,
                          const btTransform& pose) {
    if (InsideWorld(shape, pose)) return true;
    Log("Physics: collider on '{}' reaches more than {} m from the origin; it stays out of the "
        "world",
        c.gameObject()->name, kWorldExtent);
    return false;
}

inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
