// Overlap queries: a pass over the broadphase for candidate objects, then an exact test of each
// candidate collider's shape (Bullet's own contact test would also report near misses).
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

namespace {

// Whether Bullet finds a real overlap (a point at distance ≤ 0) between a probe and an object
// whose shape has no exact test of ours (triangle meshes).
struct Penetration : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet's distance is negative for penetration and positive for a gap, so a near miss
        // leaves the flag alone. It is set but not cleared, so one real contact among several is
        // enough.
        if (p.getDistance() <= 0) found = true;
        return 0;
    }
};

// The probe is a temporary object that is not added to the world; it exists for this one pair
// test. The const_cast is there because contactPairTest takes non-const objects.
bool ProbeOverlaps(btCollisionWorld& world, const btCollisionObject& object,
                   btCollisionShape& probe, const btTransform& pose) {
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&probe);
    probeObject.setWorldTransform(pose);
    Penetration result;
    world.contactPairTest(&probeObject, const_cast<btCollisionObject*>(&object), result);
    return result.found;
}

// Visits the colliders whose objects' boxes overlap [lo, hi] and pass the filter, with each
// collider's shape and world pose.
template <typename Visit>
void ForCandidates(PhysicsWorld& world, const btVector3& lo, const btVector3& hi,
                   const QueryFilter& filter, Visit&& visit) {
    struct Pass : btBroadphaseAabbCallback {
        const QueryFilter& filter;
        Visit& visit;
        Pass(const QueryFilter& f, Visit& v) : filter(f), visit(v) {}
        bool process(const btBroadphaseProxy* proxy) override {
            if (!filter.Proxy(proxy)) return true;
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // The proxy test above judges the object as a whole; the filter goes in again here
            // because one body can carry several colliders. HostOf's result is used unchecked, so
            // each object in the broadphase must have its PhysicsObject as user pointer.
            ForEachCollider(*HostOf(object), filter,
                            [&](Collider* c, const btCollisionShape& shape,
                                const btTransform& pose) { visit(c, shape, pose, *object); });
            return true;
        }
    } pass(filter, visit);
    world.bullet().getBroadphase()->aabbTest(lo, hi, pass);
}

// NaN and infinity are logged and refused. A negative radius is refused without a log line, and a
// radius of 0 passes, which makes the query a point test.
bool OverlapArgumentsOk(const char* query, const Vector3& a, const Vector3& b, float radius) {
    if (IsFinite(a) && IsFinite(b) && std::isfinite(radius)) return radius >= 0;
    Log("Physics.{}: non-finite argument refused", query);
    return false;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!OverlapArgumentsOk("OverlapSphere", position, position, radius)) return found;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Flush has to come before the broadphase is read, so that the query sees whatever it applies.
    world.Flush();
    btVector3 c = ToBt(position), r(radius, radius, radius);
    // Only concave shapes meet this probe, and the floor of 1e-4 keeps it from having no size. The
    // box and the exact test use the radius as given.
    btSphereShape probe(std::max(radius, 1e-4f));
    ForCandidates(world, c - r, c + r, QueryFilter(layerMask, triggers),
                  [&](Collider* collider, const btCollisionShape& shape, const btTransform& pose,
                      const btCollisionObject& object) {
                      bool hit = shape.isConcave()
                                     ? ProbeOverlaps(world.bullet(), object, probe,
                                                     btTransform(btQuaternion::getIdentity(), c))
                                     : SphereOverlaps(shape, pose, c, radius);
                      // Colliders are listed in the order the broadphase yields them, not by
                      // distance.
                      if (hit) found.push_back(collider);
                  });
    return found;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // A sphere is a capsule whose segment has no length, so both ends are the same point.
    return CheckCapsule(position, position, radius, layerMask, triggers);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    if (!OverlapArgumentsOk("CheckCapsule", start, end, radius)) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    btVector3 a = ToBt(start), b = ToBt(end), r(radius, radius, radius);
    // The ends may lie either way round on each axis, so the corners are sorted per component.
    // With a = (2, 0, 0), b = (-1, 3, 0) and radius 0.5, lo - r is (-1.5, -0.5, -0.5) and hi + r
    // is (2.5, 3.5, 0.5).
    btVector3 lo = a, hi = a;
    lo.setMin(b);
    hi.setMax(b);
    bool found = false;
    std::unique_ptr<btCapsuleShape> probe;  // made only when a mesh needs Bullet's test
    ForCandidates(world, lo - r, hi + r, QueryFilter(layerMask, triggers),
                  [&](Collider*, const btCollisionShape& shape, const btTransform& pose,
                      const btCollisionObject& object) {
                      // The pass still visits the remaining candidates after a hit; this skips
                      // their shape tests and keeps a later miss from overwriting the answer.
                      if (found) return;
                      if (!shape.isConcave()) {
                          found = CapsuleOverlaps(shape, pose, a, b, radius);
                          return;
                      }
                      // Bullet's capsule height runs between the centres of the two caps, so the
                      // radius is not added: ends 2 m apart with radius 0.5 make a capsule 3 m
                      // long overall. The probe is kept for further meshes.
                      if (!probe)
                          probe = std::make_unique<btCapsuleShape>(radius, (b - a).length());
                      found = ProbeOverlaps(world.bullet(), object, *probe, SegmentPose(a, b));
                  });
    return found;
}

}  // namespace engine
