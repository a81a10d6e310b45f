/*
 * Answers closest-point, overlap, ray and swept-sphere queries against one collision shape, with
 * direct formulas for boxes, spheres and capsules. Most of the work is done in the shape's own
 * space, and a sweep is treated as a ray against the shape grown by the sphere's radius. Overlap
 * tests hand other convex shapes to Bullet's GJK and EPA solvers, whereas rays and sweeps report
 * NoClosedForm and leave the shape to the caller. Rays and sweeps that start inside a shape do not
 * count as hits. Poses must be pure rotation and translation, because invXform inverts the basis
 * by transposing it.
 */
#include "engine/physics/ShapeTests.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace engine {

namespace {

// Projects p onto the line and clamps the result to the segment. From (0,0,0) to (4,0,0) with p =
// (5,1,0), t is 20/16 = 1.25, clamped to 1, which gives b. A segment of almost no length yields a,
// avoiding a division by zero.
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
    // getHalfHeight leaves out the round caps, so the two points are the cap centres, not the
    // capsule's tips.
    axis[c.getUpAxis()] = c.getHalfHeight();
    a = pose * axis;
    b = pose * -axis;
}

}  // namespace

// A point inside the shape is its own closest point, which makes the distance zero for
// SphereOverlaps. On false, out has not been written.
bool ClosestPointOnShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& p,
                         btVector3& out) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // Bullet keeps the box's collision margin apart from its inner extents; the full size
            // needs both.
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
            // Outside points are pulled back to the surface: with r = 2 and len = 5 the offset is
            // scaled by 0.4. A centre point takes the first branch, so len is not zero in the
            // division.
            out = len <= r ? p : pose.getOrigin() + d * (r / len);
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            btVector3 a, b;
            CapsuleSegment(cap, pose, a, b);
            // From here the capsule is a sphere around the nearest point of its axis.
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

// Gives the gap between two convex shapes, negative when they overlap, since EPA supplies the
// penetration depth that GJK alone cannot.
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
    // No result reads as very far apart, so callers testing for <= 0 see no overlap.
    return result.m_hasResult ? result.m_distance : BT_LARGE_FLOAT;
}

bool SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                    btScalar radius) {
    btVector3 closest;
    if (ClosestPointOnShape(shape, pose, center, closest))
        return (closest - center).length2() <= radius * radius;
    // Must precede the cast below, which is valid for convex shapes only. Other shapes report no
    // overlap.
    if (!shape.isConvex()) return false;
    btSphereShape probe(radius);
    btTransform at(btQuaternion::getIdentity(), center);
    return ConvexDistance(probe, at, static_cast<const btConvexShape&>(shape), pose) <= 0;
}

namespace {

// Entry of the ray o + t·d (t in [0, 1]) into a sphere; false when it starts inside or misses.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r,
               btScalar& t) {
    btVector3 m = o - c;
    // Solves a·t² + 2b·t + cc = 0; with b as half the usual coefficient, the factors 4 and 2
    // vanish. For o = (-5,0,0), d = (10,0,0) and a unit sphere at the origin, b = -50, cc = 24, a
    // = 100, disc = 100 and t = 0.4, the point x = -1.
    btScalar b = m.dot(d), cc = m.length2() - r * r, a = d.length2();
    if (cc <= 0 || a <= SIMD_EPSILON) return false;
    btScalar disc = b * b - a * cc;
    // A negative disc means the line passes by; a positive b means the ray is heading away from
    // the centre.
    if (disc < 0 || b > 0) return false;
    t = (-b - btSqrt(disc)) / a;
    return t <= 1;
}

// Clips the ray against three pairs of parallel planes and keeps the latest entry and earliest
// exit. For half extents of 1, o = (-3,0,0) and d = (4,0,0), the x planes give 0.5 and 1, so the
// hit is at 0.5 with normal -x.
RayAnswer RayBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                 const btVector3& to, btScalar& fraction, btVector3& normal) {
    btVector3 h = box.getHalfExtentsWithMargin();
    btVector3 o = pose.invXform(from), d = pose.invXform(to) - o;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of planes: dividing would blow up, and the ray is either outside
        // for good or not limited by them.
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (o[i] < -h[i] || o[i] > h[i]) return RayAnswer::Miss;
            continue;
        }
        btScalar t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        // A ray going in the negative direction meets the far plane first.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            // The last pair of planes entered is the face that is hit.
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return RayAnswer::Miss;
    }
    // A negative enter means the start is inside the box or the box lies behind; axis stays -1
    // when the ray has no length.
    if (axis < 0 || enter < 0 || enter > 1) return RayAnswer::Miss;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    fraction = enter;
    // A normal is a direction, so it is rotated but not translated.
    normal = pose.getBasis() * n;
    return RayAnswer::Hit;
}

// The ray o + t·d in a capsule's own space (axis `up`, segment ±half along it) entering the
// capsule: fraction and outward normal; false when it starts inside or misses.
bool RayCapsuleLocal(int up, btScalar r, btScalar half, const btVector3& o, const btVector3& d,
                     btScalar& fraction, btVector3& normal) {
    btVector3 onAxis(0, 0, 0);
    // Clamping the start's height to the segment finds the nearest axis point, so one distance
    // test covers side and caps alike.
    onAxis[up] = btClamped(o[up], -half, half);
    if ((o - onAxis).length2() <= r * r) return false;
    btScalar best = BT_LARGE_FLOAT;
    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    int a = (up + 1) % 3, b = (up + 2) % 3;
    // The squared speed across the axis. It is near zero for a ray running along the axis, which
    // can only enter through a cap.
    btScalar qa = d[a] * d[a] + d[b] * d[b];
    if (qa > SIMD_EPSILON) {
        btScalar qb = o[a] * d[a] + o[b] * d[b], qc = o[a] * o[a] + o[b] * o[b] - r * r;
        btScalar disc = qb * qb - qa * qc;
        if (disc >= 0) {
            btScalar t = (-qb - btSqrt(disc)) / qa;
            btScalar along = o[up] + t * d[up];
            // Beyond the segment's ends the infinite cylinder is not part of the capsule; those
            // entries are left to the cap spheres.
            if (t >= 0 && t <= 1 && along >= -half && along <= half) {
                best = t;
                normal = o + d * t;
                // Removing the axial part leaves the vector pointing straight out from the axis;
                // it is normalised at the end.
                normal[up] = 0;
            }
        }
    }
    // Whole spheres are tested, though half of each lies within the capsule. A ray from outside
    // meets the real surface before that half, so keeping the smallest t is enough.
    for (btScalar end : {half, -half}) {
        btVector3 e(0, 0, 0);
        e[up] = end;
        btScalar t;
        if (RaySphere(o, d, e, r, t) && t >= 0 && t < best) {
            best = t;
            normal = o + d * t - e;
        }
    }
    if (best > 1) return false;
    fraction = best;
    normal.normalize();
    return true;
}

// A sphere of radius r swept through a box: the ray of its centre against the box grown by r,
// whose faces are flat, edges quarter cylinders and corners spheres.
bool SweepBoxLocal(const btVector3& h, btScalar r, const btVector3& o, const btVector3& d,
                   btScalar& fraction, btVector3& normal) {
    btVector3 inside(btClamped(o.x(), -h.x(), h.x()), btClamped(o.y(), -h.y(), h.y()),
                     btClamped(o.z(), -h.z(), h.z()));
    if ((o - inside).length2() <= r * r) return false;
    // The grown box encloses the rounded shape, so missing it is a sure miss. Its square corners
    // stick out, though, so entering it is not yet a hit.
    btVector3 grown = h + btVector3(r, r, r);
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (o[i] < -grown[i] || o[i] > grown[i]) return false;
            continue;
        }
        btScalar t0 = (-grown[i] - o[i]) / d[i], t1 = (grown[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // Unlike RayBox, a negative enter is accepted: the start may lie in a square corner of the
    // grown box yet outside the rounded one.
    if (axis < 0 || enter > 1 || leave < 0) return false;
    btVector3 p = o + d * enter;
    int a = (axis + 1) % 3, b = (axis + 2) % 3;
    // An entry within the original extents is on a flat face and is final. With h = 1 and r = 0.5,
    // entering at (-1.5, 1.2, 0) fails because 1.2 > 1, and the rounded edge decides.
    if (enter >= 0 && btFabs(p[a]) <= h[a] && btFabs(p[b]) <= h[b]) {
        normal = btVector3(0, 0, 0);
        normal[axis] = d[axis] > 0 ? -1 : 1;
        fraction = enter;
        return true;
    }
    // Near an edge or a corner: the nearest of the twelve edge capsules.
    btScalar best = BT_LARGE_FLOAT;
    // Three edge directions times four parallel edges each. The capsules' end spheres also cover
    // the box corners.
    for (int k = 0; k < 3; ++k) {
        int u = (k + 1) % 3, v = (k + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            btVector3 mid(0, 0, 0);
            // The two bits of corner choose the signs: corner 2 is -h[u], +h[v].
            mid[u] = (corner & 1) ? h[u] : -h[u];
            mid[v] = (corner & 2) ? h[v] : -h[v];
            btScalar t;
            btVector3 n;
            // Subtracting the edge's midpoint puts the ray in that capsule's own space; the
            // direction and t are unaffected.
            if (RayCapsuleLocal(k, r, h[k], o - mid, d, t, n) && t < best) {
                best = t;
                normal = n;
            }
        }
    }
    if (best > 1) return false;
    fraction = best;
    return true;
}

}  // namespace

RayAnswer RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                   const btVector3& to, btScalar& fraction, btVector3& normal) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(static_cast<const btBoxShape&>(shape), pose, from, to, fraction, normal);
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar t;
            btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            if (!RaySphere(from, to - from, pose.getOrigin(), r, t) || t < 0)
                return RayAnswer::Miss;
            fraction = t;
            normal = (from + (to - from) * t - pose.getOrigin()).normalized();
            return RayAnswer::Hit;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            // A rigid transform preserves proportions, so the fraction found in local space also
            // holds along the world ray.
            btVector3 o = pose.invXform(from), d = pose.invXform(to) - o;
            if (!RayCapsuleLocal(cap.getUpAxis(), cap.getRadius(), cap.getHalfHeight(), o, d,
                                 fraction, normal))
                return RayAnswer::Miss;
            normal = pose.getBasis() * normal;
            return RayAnswer::Hit;
        }
        default:
            return RayAnswer::NoClosedForm;
    }
}

// Read fraction and normal only on Hit: the sphere case can leave a value in fraction even when
// the answer is Miss.
RayAnswer SweepSphereShape(const btCollisionShape& shape, const btTransform& pose,
                           const btVector3& from, const btVector3& to, btScalar radius,
                           btScalar& fraction, btVector3& normal) {
    btVector3 o = pose.invXform(from), d = pose.invXform(to) - o;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = SweepBoxLocal(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                                radius, o, d, fraction, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            // Two spheres touch when their centres are the sum of the radii apart, so radii 1 and
            // 0.5 become a ray against radius 1.5.
            btScalar reach = static_cast<const btSphereShape&>(shape).getRadius() + radius;
            hit = RaySphere(o, d, btVector3(0, 0, 0), reach, fraction) && fraction >= 0;
            if (hit) normal = (o + d * fraction).normalized();
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            // Only the radius grows. The segment keeps its length because the larger caps stay
            // centred on its ends.
            hit = RayCapsuleLocal(cap.getUpAxis(), cap.getRadius() + radius, cap.getHalfHeight(), o,
                                  d, fraction, normal);
            break;
        }
        default:
            return RayAnswer::NoClosedForm;
    }
    // Checked before the rotation, as normal may be unset after a miss.
    if (!hit) return RayAnswer::Miss;
    normal = pose.getBasis() * normal;
    return RayAnswer::Hit;
}

// Places a capsule along a–b: Bullet's btCapsuleShape lies along Y with its origin in the middle,
// so Y is turned onto the segment and the origin set to the midpoint.
btTransform SegmentPose(const btVector3& a, const btVector3& b) {
    btVector3 axis = b - a;
    btScalar length = axis.length();
    btQuaternion turn = length > SIMD_EPSILON ? shortestArcQuat(btVector3(0, 1, 0), axis / length)
                                              : btQuaternion::getIdentity();
    return btTransform(turn, (a + b) * btScalar(0.5));
}

// Returns the squared distance, so callers compare it with a squared radius. For (0,0,0)–(2,0,0)
// and (1,1,0)–(1,3,0), s is 0.5 and t comes out as -0.5, clamped to 0; the points are (1,0,0) and
// (1,1,0), and the result is 1.
btScalar SegmentSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                        const btVector3& q1, btVector3& onP, btVector3& onQ) {
    // Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
    btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    // Both segments are points, so s = t = 0 already holds.
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) {
    } else if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair; s = 0 is a valid start, and the
            // clamping of t below corrects it if needed.
            s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1))
                                     : 0;
            t = (b * s + f) / e;
            // Once t is clamped to an end, the old s no longer matches, so it is recomputed as the
            // point nearest that end.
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

namespace {

// The squared distance from the segment a–b to a box of half extents h (all in the box's own
// space). The distance along the segment is convex, so a golden-section search finds its least
// value; thirty rounds narrow the place to a millionth of the segment.
btScalar SegmentBoxDistance2(const btVector3& h, const btVector3& a, const btVector3& b) {
    auto at = [&](btScalar t) {
        btVector3 p = a + (b - a) * t;
        btVector3 q(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()),
                    btClamped(p.z(), -h.z(), h.z()));
        return (p - q).length2();
    };
    // With this ratio an old probe lands where a new one is needed, so each round evaluates just
    // one point. The probes start at 0.382 and 0.618; if the left is lower, hi becomes 0.618,
    // 0.382 serves as x2 and the new x1 is 0.236.
    const btScalar k = btScalar(0.6180339887);
    btScalar lo = 0, hi = 1, x1 = hi - k, x2 = lo + k, f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < 30; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - k * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + k * (hi - lo);
            f2 = at(x2);
        }
    }
    // The search probes only interior points, so the ends are measured as well in case the minimum
    // lies on one.
    return std::min({f1, f2, at(0), at(1)});
}

}  // namespace

// Reduces each known shape to a distance from the segment a–b, compared with the radii involved;
// exact touching counts as overlap.
bool CapsuleOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& a,
                     const btVector3& b, btScalar radius) {
    // A segment of almost no length is a sphere and has no direction to orient a capsule by.
    if ((b - a).length2() <= SIMD_EPSILON) return SphereOverlaps(shape, pose, a, radius);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return SegmentBoxDistance2(h, pose.invXform(a), pose.invXform(b)) <= radius * radius;
        }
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
    // Bullet's capsule height is the distance between the cap centres, so the segment length is
    // passed without the radius.
    btCapsuleShape probe(radius, (b - a).length());
    return ConvexDistance(probe, SegmentPose(a, b), static_cast<const btConvexShape&>(shape),
                          pose) <= 0;
}

}  // namespace engine
