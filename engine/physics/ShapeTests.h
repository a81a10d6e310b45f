#pragma once
// Exact overlap tests of query shapes against the shapes in the world, cheaper than Bullet's
// contact tests (which also report near misses: a contact there may have a positive distance).
#include <btBulletDynamicsCommon.h>

namespace engine {

// The point of a convex shape nearest `p` (p itself when inside). False for shapes without
// a closed form (meshes, hulls, compounds).
bool ClosestPointOnShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& p,
                         btVector3& out);

// Signed distance between two convex shapes, negative when they overlap.
btScalar ConvexDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                        const btTransform& poseB);

// Whether a sphere overlaps the shape (touching counts).
bool SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                    btScalar radius);

// Whether a capsule (the segment a–b swept by `radius`) overlaps the shape.
bool CapsuleOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& a,
                     const btVector3& b, btScalar radius);

// A ray from `from` to `to` against a box, sphere or capsule: the fraction of the way at which
// it enters the shape and the surface normal there. A ray that starts inside finds nothing.
enum class RayAnswer { Hit, Miss, NoClosedForm };
RayAnswer RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                   const btVector3& to, btScalar& fraction, btVector3& normal);

// A sphere of `radius` swept from `from` to `to` against a box, sphere or capsule: the fraction
// at which it first touches and the normal there (out of the shape). Starting in contact finds
// nothing.
RayAnswer SweepSphereShape(const btCollisionShape& shape, const btTransform& pose,
                           const btVector3& from, const btVector3& to, btScalar radius,
                           btScalar& fraction, btVector3& normal);

// The pose of a capsule shape (whose axis is y) lying along the segment a–b.
btTransform SegmentPose(const btVector3& a, const btVector3& b);

// The closest points of two segments p0–p1 and q0–q1; returns the squared distance.
btScalar SegmentSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                        const btVector3& q1, btVector3& onP, btVector3& onQ);

}  // namespace engine
