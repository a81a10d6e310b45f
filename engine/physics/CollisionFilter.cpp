/*
 * Decides whether two collision objects may form a pair. Bullet calls needBroadphaseCollision,
 * which finds the PhysicsObject behind each proxy and passes both to Allows; the cheap tests run
 * there first, the walk over collider pairs last. Layer masks and ignored pairs are stored so that
 * the order of the two sides does not matter. Editing them changes later answers only; nothing
 * here drops a pair Bullet already holds.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CollisionFilter::CollisionFilter() {
    Reset();
}

void CollisionFilter::Reset() {
    std::fill(std::begin(collides_), std::end(collides_), ~0u);
    ignored_.clear();
}

void CollisionFilter::IgnoreLayers(int a, int b, bool ignore) {
    // Layers must be 0 to 31. Both rows are written because LayersIgnored reads just one: ignoring
    // 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        collides_[a] &= ~bitB;
        collides_[b] &= ~bitA;
    } else {
        collides_[a] |= bitB;
        collides_[b] |= bitA;
    }
}

CollisionFilter::Key CollisionFilter::MakeKey(const Collider* a, const Collider* b) {
    // Smaller id first, so (9, 4) and (4, 9) both give {4, 9}.
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? Key{x, y} : Key{y, x};
}

void CollisionFilter::IgnorePair(const Collider* a, const Collider* b, bool ignore) {
    if (ignore)
        ignored_.insert(MakeKey(a, b));
    else
        ignored_.erase(MakeKey(a, b));
}

bool CollisionFilter::PairIgnored(const Collider* a, const Collider* b) const {
    return !ignored_.empty() && ignored_.count(MakeKey(a, b)) > 0;
}

void CollisionFilter::ForgetCollider(const Collider* c) {
    uint64_t id = c->GetInstanceID();
    // The id may be in either half of a key, so the whole set is scanned.
    std::erase_if(ignored_, [id](const Key& k) { return k.first == id || k.second == id; });
}

namespace {

// A rig and a body (or a trigger) of its own figure: bones held by their joints, or riding.
bool SameFigure(const PhysicsObject& a, const PhysicsObject& b) {
    const bool aRig = a.kind == PhysicsObject::Kind::Rig;
    if (!aRig && b.kind != PhysicsObject::Kind::Rig) return false;
    const PhysicsObject& rig = aRig ? a : b;
    const PhysicsObject& other = aRig ? b : a;
    // An object without a body never counts as part of the figure.
    return other.body && other.body->transform()->root() == rig.transform;
}

}  // namespace

bool CollisionFilter::Allows(const PhysicsObject& a, const PhysicsObject& b) const {
    if (a.body && a.body == b.body) return false;  // a body and its own triggers
    if (SameFigure(a, b)) return false;
    bool trigger = a.trigger() || b.trigger();
    // Without a dynamic side, a pair needs a trigger and at least one side that moves.
    if (!a.dynamic() && !b.dynamic() && (!trigger || (!a.moves() && !b.moves()))) return false;
    if (LayersIgnored(a.layer, b.layer)) return false;
    if (ignored_.empty()) return true;
    // A compound body is ignored as a whole once any of its colliders is.
    for (const Collider* ca : a.colliders)
        for (const Collider* cb : b.colliders)
            if (ca && cb && PairIgnored(ca, cb)) return false;
    return true;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysicsObject* a = HostOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsObject* b = HostOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;  // a probe of a query, filtered by the query itself
    return Allows(*a, *b);
}

}  // namespace engine
