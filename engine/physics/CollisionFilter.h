#pragma once
// Which pairs of collision objects may touch: the layer collision matrix, pairs of colliders
// told to ignore each other, and the rule that two objects neither of which can react (static
// or kinematic, no trigger between them) never form a pair. Bullet asks it only when two
// objects' boxes start to overlap, so it costs nothing per step.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <set>
#include <utility>

namespace engine {

class Collider;
struct PhysicsObject;

class CollisionFilter : public btOverlapFilterCallback {
public:
    CollisionFilter();
    void Reset();

    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const { return !(collides_[a] & (1u << b)); }
    void IgnorePair(const Collider* a, const Collider* b, bool ignore);
    bool PairIgnored(const Collider* a, const Collider* b) const;
    // Drops every ignore entry of a collider that is gone for good.
    void ForgetCollider(const Collider* c);

    bool Allows(const PhysicsObject& a, const PhysicsObject& b) const;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    using Key = std::pair<uint64_t, uint64_t>;
    static Key MakeKey(const Collider* a, const Collider* b);
    uint32_t collides_[32];
    std::set<Key> ignored_;
};

}  // namespace engine
