#include "engine/physics/Broadphase.h"

#include <utility>

namespace engine {

namespace {

bool Inside(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy& box) {
    return lo.x() >= box.m_aabbMin.x() && lo.y() >= box.m_aabbMin.y() &&
           lo.z() >= box.m_aabbMin.z() && hi.x() <= box.m_aabbMax.x() &&
           hi.y() <= box.m_aabbMax.y() && hi.z() <= box.m_aabbMax.z();
}

// The pairs a proxy's new box makes with those of a tree, added as Bullet's own box update
// adds them.
struct NewPairs : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    const btDbvtNode* leaf;
    NewPairs(btDbvtBroadphase& b, const btDbvtNode* l) : broadphase(b), leaf(l) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        broadphase.m_paircache->addOverlappingPair(pa, pb);
        ++broadphase.m_newpairs;
    }
    void Process(const btDbvtNode* n) override { Process(n, leaf); }
};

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
    btVector3 from = lo - btVector3(by, by, by), to = hi + btVector3(by, by, by);
    // Ahead of a moving body the box reaches farther, so that a walker keeps his a while. (A
    // kinematic body's speed is worked out at the start of the step, before its box is.)
    btVector3 back = object->getInterpolationLinearVelocity() * kLead, ahead = back;
    back.setMin(btVector3(0, 0, 0));
    ahead.setMax(btVector3(0, 0, 0));
    from += back;
    to += ahead;
    auto* box = static_cast<btDbvtProxy*>(proxy);
    if (box->stage != STAGECOUNT) {
        btDbvtBroadphase::setAabb(proxy, from, to, dispatcher);
        return;
    }
    // In the tree of resting boxes, where a kinematic body spends nearly all its time between
    // new boxes: Bullet would move it to the tree of moving ones, and back two steps later.
    // It stays, and looks for its new pairs in both trees, as Bullet does.
    btDbvtVolume volume = btDbvtVolume::FromMM(from, to);
    m_sets[1].update(box->leaf, volume);
    box->m_aabbMin = from;
    box->m_aabbMax = to;
    m_needcleanup = true;
    NewPairs pairs(*this, box->leaf);
    m_sets[1].collideTTpersistentStack(m_sets[1].m_root, box->leaf, pairs);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, box->leaf, pairs);
}

}  // namespace engine
