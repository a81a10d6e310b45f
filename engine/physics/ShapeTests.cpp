#include "engine/physics/ShapeTests.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace engine {

namespace {

btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    btVector3 ab = b - a;
    btScalar len2 = ab.length2();
    btScalar t =
        len2 > SIMD_EPSILON ? btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : 0;
    return a + ab * t;
}

// The end points of a capsule's inner segment in world space.
void CapsuleSegment(const btCapsuleShape& c, const btTransform& pose, btVector3& a, btVector3& b) {
    btVector3 axis(0, 0, 0);
    axis[c.getUpAxis()] = c.getHalfHeight();
    a = pose * axis;
    b = pose * -axis;
}

}  // namespace

bool ClosestPointOnShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& p,
                         btVector3& out) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            btVector3 h = box.getHalfExtentsWithMargin();
            btVector3 local = pose.invXform(p);
            local.setValue(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()),
                           btClamped(local.z(), -h.z(), h.z()));
            out = pose * local;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            btVector3 d = p - pose.getOrigin();
            btScalar len = d.length();
            out = len <= r ? p : pose.getOrigin() + d * (r / len);
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            btVector3 a, b;
            CapsuleSegment(cap, pose, a, b);
            btVector3 axisPoint = ClosestOnSegment(a, b, p);
            btVector3 d = p - axisPoint;
            btScalar len = d.length(), r = cap.getRadius();
            out = len <= r ? p : axisPoint + d * (r / len);
            return true;
        }
        default:
            return false;
    }
}

btScalar ConvexDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                        const btTransform& poseB) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&a, &b, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.m_hasResult ? result.m_distance : BT_LARGE_FLOAT;
}

bool SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                    btScalar radius) {
    btVector3 closest;
    if (ClosestPointOnShape(shape, pose, center, closest))
        return (closest - center).length2() <= radius * radius;
    if (!shape.isConvex()) return false;
    btSphereShape probe(radius);
    btTransform at(btQuaternion::getIdentity(), center);
    return ConvexDistance(probe, at, static_cast<const btConvexShape&>(shape), pose) <= 0;
}

btTransform SegmentPose(const btVector3& a, const btVector3& b) {
    btVector3 axis = b - a;
    btScalar length = axis.length();
    btQuaternion turn = length > SIMD_EPSILON ? shortestArcQuat(btVector3(0, 1, 0), axis / length)
                                              : btQuaternion::getIdentity();
    return btTransform(turn, (a + b) * btScalar(0.5));
}

btScalar SegmentSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                        const btVector3& q1, btVector3& onP, btVector3& onQ) {
    // Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
    btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) {
    } else if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1))
                                     : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
    return (onP - onQ).length2();
}

bool CapsuleOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& a,
                     const btVector3& b, btScalar radius) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return (ClosestOnSegment(a, b, pose.getOrigin()) - pose.getOrigin()).length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            btVector3 c, d, onP, onQ;
            CapsuleSegment(cap, pose, c, d);
            btScalar r = radius + cap.getRadius();
            return SegmentSegment(a, b, c, d, onP, onQ) <= r * r;
        }
        default:
            break;
    }
    if (!shape.isConvex()) return false;
    btCapsuleShape probe(radius, (b - a).length());
    return ConvexDistance(probe, SegmentPose(a, b), static_cast<const btConvexShape&>(shape),
                          pose) <= 0;
}

}  // namespace engine
