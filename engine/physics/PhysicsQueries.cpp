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

int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

const btCollisionObject* ObjectOf(const btCollisionWorld::LocalRayResult& r) {
    return r.m_collisionObject;
}
const btCollisionObject* ObjectOf(const btCollisionWorld::LocalConvexResult& r) {
    return r.m_hitCollisionObject;
}

// Bullet's nearest-hit callback for rays or sweeps, with our filter and the collider it hit.
template <typename Base, typename Result>
struct Nearest : Base {
    QueryFilter filter;
    Collider* collider = nullptr;
    Nearest(const btVector3& from, const btVector3& to, QueryFilter f)
        : Base(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Proxy(proxy); }
    btScalar addSingleResult(Result& r, bool normalInWorld) override {
        Collider* c = HostOf(ObjectOf(r))->ColliderAt(ChildOf(r.m_localShapeInfo));
        if (!filter.Accepts(c)) return this->m_closestHitFraction;
        collider = c;
        return Base::addSingleResult(r, normalInWorld);
    }
};
using NearestRay =
    Nearest<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using NearestSweep =
    Nearest<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

// Keeps the nearest hit of each collider.
struct EveryRay : btCollisionWorld::RayResultCallback {
    struct Entry {
        btScalar fraction;
        Collider* collider;
        const PhysicsObject* host;
        btVector3 normal;
    };
    QueryFilter filter;
    std::vector<Entry> entries;
    explicit EveryRay(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Proxy(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const PhysicsObject* host = HostOf(r.m_collisionObject);
        Collider* c = host->ColliderAt(ChildOf(r.m_localShapeInfo));
        if (!filter.Accepts(c)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        for (Entry& e : entries)
            if (e.collider == c) {
                if (r.m_hitFraction < e.fraction) e = Entry{r.m_hitFraction, c, host, n};
                return m_closestHitFraction;
            }
        entries.push_back(Entry{r.m_hitFraction, c, host, n});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

bool Sweep(const btConvexShape& shape, const btQuaternion& turn, const Vector3& origin,
           const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
           QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    float length = std::min(maxDistance, Physics::maxCastDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * length);
    NearestSweep cb(from, to, QueryFilter(layerMask, triggers));
    world.bullet().convexSweepTest(&shape, btTransform(turn, from), btTransform(turn, to), cb);
    if (!cb.hasHit() || !cb.collider) return false;
    FillHit(hit, *HostOf(cb.m_hitCollisionObject), cb.collider, cb.m_hitPointWorld,
            cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

}  // namespace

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
    float length = std::min(maxDistance, maxCastDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * length);
    NearestRay cb(from, to, QueryFilter(layerMask, triggers));
    world.bullet().rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    FillHit(hit, *HostOf(cb.m_collisionObject), cb.collider, cb.m_hitPointWorld,
            cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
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
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!CastArgumentsOk("RaycastAll", origin, direction, maxDistance)) return hits;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    float length = std::min(maxDistance, maxCastDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + glm::normalize(direction) * length);
    EveryRay cb(QueryFilter(layerMask, triggers));
    world.bullet().rayTest(from, to, cb);
    std::sort(cb.entries.begin(), cb.entries.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    hits.resize(cb.entries.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        const auto& e = cb.entries[i];
        FillHit(hits[i], *e.host, e.collider, from.lerp(to, e.fraction), e.normal,
                e.fraction * length);
    }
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
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Sweep(sphere, btQuaternion::getIdentity(), origin, direction, hit, maxDistance,
                 layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QueryTriggerInteraction triggers) {
    if (!CastArgumentsOk("CapsuleCast", point1, direction, maxDistance, radius) ||
        !CastArgumentsOk("CapsuleCast", point2, direction, maxDistance, radius))
        return false;
    btCapsuleShape capsule(std::max(radius, 1e-4f), glm::length(point2 - point1));
    btQuaternion turn = SegmentPose(ToBt(point1), ToBt(point2)).getRotation();
    return Sweep(capsule, turn, (point1 + point2) * 0.5f, direction, hit, maxDistance, layerMask,
                 triggers);
}

}  // namespace engine
