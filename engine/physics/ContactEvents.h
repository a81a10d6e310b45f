#pragma once
// Trigger enter and exit and collision enter, found after each step by comparing the pairs
// that touch now with those that touched after the previous step. Events are collected while
// nothing can change and delivered afterwards to every enabled component of the objects
// involved (the collider's object, and its body's object when that is another one).
//
// A pair starts touching when one of its contact points has a distance of zero or less (Bullet
// also keeps points of near misses) and stops when its contact manifold is empty or gone.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine {

class ContactEvents {
public:
    // The pairs touching after a step; `anyAwake` false says every object sleeps or stands.
    void Collect(btDispatcher& dispatcher, bool anyAwake);
    void Deliver();
    // A collider left the world: its pairs are forgotten without an exit event.
    void Forget(const Collider* c);
    void Clear();

private:
    struct Pair {
        uint64_t key[2];  // instance ids, lower first
        Collider* a;
        Collider* b;
        const btCollisionObject* objects[2];  // a's and b's
        bool trigger;
        bool operator<(const Pair& o) const {
            return key[0] != o.key[0] ? key[0] < o.key[0] : key[1] < o.key[1];
        }
    };
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        Ref<Collider> a, b;
        Collision forA, forB;
    };
    void AddCollision(const Pair& p, const btPersistentManifold& m);

    std::vector<Pair> touching_;  // sorted
    std::vector<Pair> now_;
    std::vector<Pair> spare_;
    std::vector<size_t> order_;
    std::vector<const btPersistentManifold*> manifolds_;  // parallel to now_ while collecting
    std::vector<Event> events_;
};

}  // namespace engine
