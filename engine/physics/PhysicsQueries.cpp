// Ray, sphere and capsule casts.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

namespace {

// Casts rays, spheres and capsules through the Bullet world and turns the results into
// RaycastHits. The queries check their arguments, flush the world and work with a unit direction.
// Rays and spheres go through CastPass, which takes candidates from the broadphase and has
// CastCollider test them one at a time, while capsules use Bullet's convex sweep in Sweep.
// Nearest-hit casts run inside Marching, so their fractions belong to one range and must be
// converted to a distance from the origin. RaycastAll instead makes a single pass over the whole
// length and sorts what it finds.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Bullet's nearest-hit callback for sweeps, with our filter and the collider it hit.
struct NearestSweep : btCollisionWorld::ClosestConvexResultCallback {
    // Held by value because Sweep passes a temporary; a reference would dangle by the time the
    // sweep runs.
    QueryFilter filter;
    Collider* collider = nullptr;
    NearestSweep(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    // Replaces Bullet's own group and mask test for this sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Proxy(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // The triangle index is read as the compound child number. For an object with one collider
        // ColliderAt ignores it, so a mesh's real triangle number or the -1 for missing shape info
        // does no harm there.
        Collider* c = HostOf(r.m_hitCollisionObject)->ColliderAt(ChildOf(r.m_localShapeInfo));
        // The proxy test let the whole object through, but this collider of it may still be
        // unwanted. Returning the current fraction leaves the nearest hit so far in force, so
        // colliders behind this one can still be found.
        if (!filter.Accepts(c)) return m_closestHitFraction;
        collider = c;
        // The base class stores the fraction, normal and object, so the collider set above stays
        // in step with them.
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// The nearest hit of one collider on the way of a ray (radius 0) or a sphere from `from` to
// `to`: exact for boxes, spheres and capsules, Bullet's own tests for the other shapes.
bool CastCollider(const btCollisionObject& object, const btCollisionShape& shape,
                  const btTransform& pose, const btVector3& from, const btVector3& to,
                  btScalar radius, btScalar& fraction, btVector3& normal) {
    RayAnswer answer = radius > 0
                           ? SweepSphereShape(shape, pose, from, to, radius, fraction, normal)
                           : RayShape(shape, pose, from, to, fraction, normal);
    // A hit or a miss from the exact tests is final; only shapes without a closed form go on to
    // Bullet.
    if (answer != RayAnswer::NoClosedForm) return answer == RayAnswer::Hit;
    // Both rotations are identity because neither a ray nor a sphere has an orientation to keep.
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    auto* target = const_cast<btCollisionObject*>(&object);
    if (radius > 0) {
        btSphereShape sphere(radius);
        btCollisionWorld::ClosestConvexResultCallback nearest(from, to);
        // The callback keeps the nearest result when the shape yields several, as a mesh can. The
        // final 0 is the allowed penetration.
        btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, target, &shape, pose, nearest, 0);
        if (!nearest.hasHit()) return false;
        fraction = nearest.m_closestHitFraction;
        normal = nearest.m_hitNormalWorld;
        return true;
    }
    btCollisionWorld::ClosestRayResultCallback nearest(from, to);
    btCollisionWorld::rayTestSingle(fromT, toT, target, &shape, pose, nearest);
    if (!nearest.hasHit()) return false;
    fraction = nearest.m_closestHitFraction;
    normal = nearest.m_hitNormalWorld;
    return true;
}

// The fraction runs from 0 to 1 along the range that was tested, so it is not a length in metres.
// The host travels along because FillHit needs it.
struct RayHit {
    btScalar fraction;
    Collider* collider;
    const PhysicsObject* host;
    btVector3 normal;
};

// One pass of a ray or a sphere of `radius` over the broadphase, testing each candidate
// collider itself (Bullet's casts run a general convex cast on every box along the way).
template <typename OnHit>
void CastPass(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
              btScalar radius, const QueryFilter& filter, OnHit&& onHit) {
    struct Pass : btBroadphaseRayCallback {
        btVector3 from, to;
        btScalar radius;
        const QueryFilter& filter;
        OnHit& onHit;
        Pass(const btVector3& f, const btVector3& t, btScalar r, const QueryFilter& q, OnHit& h)
            : from(f), to(t), radius(r), filter(q), onHit(h) {
            // Normalising divides by the length, so the two ends must differ.
            btVector3 dir = (t - f).normalized();
            for (int i = 0; i < 3; ++i) {
                // The broadphase uses these inverses to test boxes against the ray. An axis
                // without movement gets a huge number instead of a division by zero: direction (0,
                // 0, -1) gives (large, large, -1) and signs 0, 0, 1.
                m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            // With a unit direction this is the length of the range: 8 for a range from 4 m to 12
            // m.
            m_lambda_max = dir.dot(t - f);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            if (!filter.Proxy(proxy)) return true;
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const PhysicsObject& host = *HostOf(object);
            ForEachCollider(
                host, filter,
                [&](Collider* c, const btCollisionShape& shape, const btTransform& pose) {
                    btScalar fraction;
                    btVector3 normal;
                    // Fraction and normal start uninitialised and may be read only after
                    // CastCollider returns true.
                    if (CastCollider(*object, shape, pose, from, to, radius, fraction, normal))
                        onHit(RayHit{fraction, c, &host, normal});
                });
            return true;
        }
    } pass(from, to, radius, filter, onHit);
    // Boxes are widened by the radius for the broadphase test; otherwise a sphere of radius 0.5
    // whose centre line passes 0.3 m beside a box would miss it as a candidate. For a ray this
    // adds nothing.
    btVector3 grow(radius, radius, radius);
    broadphase.rayTest(from, to, pass, -grow, grow);
}

// Ranges of a cast looked at one after another, nearest first, so that a cast that hits
// something close by never walks the rest of its length: [0, 4], [4, 12], [12, 36]...
template <typename TryRange>
void Marching(float length, TryRange&& tryRange) {
    // The last range is cut to the length: 20 m gives [0, 4], [4, 12], [12, 20], and 2 m gives
    // just [0, 2]. The length must be finite for the loop to end, which the callers' cap ensures;
    // the full 100000 m takes at most 11 ranges.
    for (float a = 0, b = std::min(length, 4.0f);; a = b, b = std::min(length, b * 3)) {
        if (tryRange(a, b) || b >= length) return;
    }
}

// The shape keeps the rotation `turn` all the way, and `origin` is where its centre starts.
// Arguments are not checked here, so the caller must have done it.
bool Sweep(const btConvexShape& shape, const btQuaternion& turn, const Vector3& origin,
           const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
           QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    Vector3 dir = glm::normalize(direction);
    bool found = false;
    Marching(std::min(maxDistance, Physics::maxCastDistance), [&](float a, float b) {
        btVector3 from = ToBt(origin + dir * a), to = ToBt(origin + dir * b);
        NearestSweep cb(from, to, QueryFilter(layerMask, triggers));
        world.bullet().convexSweepTest(&shape, btTransform(turn, from), btTransform(turn, to), cb);
        // Returning false sends Marching on to the next range.
        if (!cb.hasHit() || !cb.collider) return false;
        FillHit(hit, *HostOf(cb.m_hitCollisionObject), cb.collider, cb.m_hitPointWorld,
                cb.m_hitNormalWorld, a + cb.m_closestHitFraction * (b - a));
        found = true;
        return true;
    });
    return found;
}

}  // namespace

// An infinite maxDistance is accepted because callers cap it, while NaN is refused with a log
// line. A distance of 0 or less, a negative radius or a direction no longer than about 1e-6 finds
// nothing without a log line; such a short direction could not be normalised reliably.
bool CastArgumentsOk(const char* query, const Vector3& origin, const Vector3& direction,
                     float maxDistance, float radius) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) ||
        !std::isfinite(radius)) {
        Log("Physics.{}: non-finite argument refused (origin ({}, {}, {}), direction ({}, {}, {}))",
            query, origin.x, origin.y, origin.z, direction.x, direction.y, direction.z);
        return false;
    }
    return maxDistance > 0 && radius >= 0 && glm::dot(direction, direction) > 1e-12f;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (!CastArgumentsOk("Raycast", origin, direction, maxDistance)) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    QueryFilter filter(layerMask, triggers);
    Vector3 dir = glm::normalize(direction);
    bool found = false;
    Marching(std::min(maxDistance, maxCastDistance), [&](float a, float b) {
        btVector3 from = ToBt(origin + dir * a), to = ToBt(origin + dir * b);
        // Real fractions end at 1, so the starting value 2 loses to the first hit. A collider that
        // is still null afterwards means that the range was empty.
        RayHit best{2, nullptr, nullptr, btVector3(0, 0, 0)};
        CastPass(*world.bullet().getBroadphase(), from, to, 0, filter, [&](const RayHit& h) {
            if (h.fraction < best.fraction) best = h;
        });
        if (!best.collider) return false;
        // The fraction counts from the start of this range: 0.25 in [4, 12] gives 4 + 0.25 * 8 = 6
        // m from the origin.
        float distance = a + best.fraction * (b - a);
        FillHit(hit, *best.host, best.collider, ToBt(origin + dir * distance), best.normal,
                distance);
        found = true;
        return true;
    });
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Raycast normalises the difference, and the length stops the ray at `end`: from (0, 0, 0) to
    // (0, 3, 4) it reaches 5 m. Equal points give length 0 and so no hit.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!CastArgumentsOk("RaycastAll", origin, direction, maxDistance)) return hits;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    // The cap also turns an infinite distance into a finite one, without which `to` would not be a
    // usable point.
    float length = std::min(maxDistance, maxCastDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * length);
    std::vector<RayHit> found;
    CastPass(*world.bullet().getBroadphase(), from, to, 0, QueryFilter(layerMask, triggers),
             [&](const RayHit& h) { found.push_back(h); });
    // The broadphase does not deliver candidates by distance, hence the sort. Hits at equal
    // fractions come out in no fixed order.
    std::sort(found.begin(), found.end(),
              [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
    hits.resize(found.size());
    // There is one range from the origin, so the distance needs no offset: fraction 0.3 of 50 m is
    // 15 m.
    for (size_t i = 0; i < hits.size(); ++i)
        FillHit(hits[i], *found[i].host, found[i].collider, from.lerp(to, found[i].fraction),
                found[i].normal, found[i].fraction * length);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    if (!CastArgumentsOk("SphereCast", origin, direction, maxDistance, radius)) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    QueryFilter filter(layerMask, triggers);
    Vector3 dir = glm::normalize(direction);
    // CastCollider treats radius 0 as a ray, so the floor keeps even a zero radius on the sphere
    // path.
    float r = std::max(radius, 1e-4f);
    bool found = false;
    Marching(std::min(maxDistance, maxCastDistance), [&](float a, float b) {
        btVector3 from = ToBt(origin + dir * a), to = ToBt(origin + dir * b);
        RayHit best{2, nullptr, nullptr, btVector3(0, 0, 0)};
        CastPass(*world.bullet().getBroadphase(), from, to, r, filter, [&](const RayHit& h) {
            if (h.fraction < best.fraction) best = h;
        });
        if (!best.collider) return false;
        float distance = a + best.fraction * (b - a);
        // The touch point lies one radius back from the centre against the normal. A sphere of
        // radius 0.5 dropped from y = 5 onto a floor at y = 0 hits in [4, 12] at fraction 0.0625,
        // so the distance is 4.5, the centre is at y = 0.5 and the touch point at y = 0.
        btVector3 touch = ToBt(origin + dir * distance) - best.normal.normalized() * r;
        FillHit(hit, *best.host, best.collider, touch, best.normal, distance);
        found = true;
        return true;
    });
    return found;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QueryTriggerInteraction triggers) {
    // Both ends are checked because the length and the midpoint depend on both.
    if (!CastArgumentsOk("CapsuleCast", point1, direction, maxDistance, radius) ||
        !CastArgumentsOk("CapsuleCast", point2, direction, maxDistance, radius))
        return false;
    // The height is the distance between the cap centres, without the radius.
    btCapsuleShape capsule(std::max(radius, 1e-4f), glm::length(point2 - point1));
    // Only the rotation of the segment's pose is used; the position comes from the midpoint passed
    // to Sweep, so the hit distance is how far that midpoint moved.
    btQuaternion turn = SegmentPose(ToBt(point1), ToBt(point2)).getRotation();
    return Sweep(capsule, turn, (point1 + point2) * 0.5f, direction, hit, maxDistance, layerMask,
                 triggers);
}

}  // namespace engine
