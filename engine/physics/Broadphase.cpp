#include "engine/physics/Broadphase.h"

namespace engine {

namespace {

bool Inside(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy& box) {
    return lo.x() >= box.m_aabbMin.x() && lo.y() >= box.m_aabbMin.y() &&
           lo.z() >= box.m_aabbMin.z() && hi.x() <= box.m_aabbMax.x() &&
           hi.y() <= box.m_aabbMax.y() && hi.z() <= box.m_aabbMax.z();
}

}  // namespace

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi,
                         btDispatcher* dispatcher) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Level geometry never moves; a parked far body is flagged static (PhysicsRegistry::Park).
    if (!object || !(object->isKinematicObject() || object->isStaticObject())) {
        btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
        return;
    }
    if (Inside(lo, hi, *proxy)) return;
    const btScalar by = object->isActive() ? kNearSlack : kFarSlack;
    const btVector3 slack(by, by, by);
    btDbvtBroadphase::setAabb(proxy, lo - slack, hi + slack, dispatcher);
}

}  // namespace engine
