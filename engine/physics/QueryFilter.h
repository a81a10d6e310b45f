#pragma once
// What a query may hit: a layer mask and whether triggers count. A collision object's proxy
// group holds the layers of its colliders, so most objects are turned away without a look at
// the object; a compound body's children are then checked one by one.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct QueryFilter {
    int mask;
    bool triggers;

    QueryFilter(int layerMask, QueryTriggerInteraction q)
        : mask(layerMask),
          triggers(q == QueryTriggerInteraction::Collide ||
                   (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers)) {}

    bool Proxy(const btBroadphaseProxy* p) const {
        if (!(p->m_collisionFilterGroup & mask)) return false;
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return HostOf(o) && (triggers || o->hasContactResponse());
    }
    bool Accepts(const Collider* c) const {
        return c && ((1 << LayerOf(*c)) & mask) && (triggers || !c->isTrigger);
    }
};

// Visits the colliders of a collision object that pass the filter, each with its shape and
// world pose (the children of a compound body one by one).
template <typename Visit>
void ForEachCollider(const PhysicsObject& host, const QueryFilter& filter, Visit&& visit) {
    if (host.shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        if (filter.Accepts(host.colliders[0]))
            visit(host.colliders[0], *host.shape, host.object->getWorldTransform());
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*host.shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (filter.Accepts(host.colliders[size_t(i)]))
            visit(host.colliders[size_t(i)], *compound.getChildShape(i), host.ChildTransform(i));
}

inline void FillHit(RaycastHit& hit, const PhysicsObject& host, Collider* c, const btVector3& point,
                    const btVector3& normal, float distance) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = host.BodyOf(c);
    hit.transform = c->transform();
}

// Checks a query's arguments: finite, and a direction that can be normalised. Logs refusals.
bool CastArgumentsOk(const char* query, const Vector3& origin, const Vector3& direction,
                     float maxDistance, float radius = 0);

}  // namespace engine
