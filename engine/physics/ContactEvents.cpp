#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool Touches(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

// Game code must not take the step down with it: an exception is logged and delivery goes on.
template <typename F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log("Exception in {}.{} on '{}': {}", TypeOfObject(c).name, hook, c->gameObject()->name,
            e.what());
    }
}

// The components a contact of `c` is told about.
// Weak, because a listener may destroy another one on the spot.
std::vector<Ref<Component>> Listeners(Collider* c) {
    std::vector<Ref<Component>> out;
    auto add = [&](GameObject* go) {
        for (auto& comp : go->components())
            if (comp->isActiveAndEnabled()) out.emplace_back(comp.get());
    };
    add(c->gameObject());
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        add(rb->gameObject());
    return out;
}

Collision About(Collider* other) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.transform = other->transform();
    c.gameObject = other->gameObject();
    return c;
}

}  // namespace

void ContactEvents::Collect(btDispatcher& dispatcher, bool anyAwake) {
    // With nothing awake every pair sleeps as it touched or stays apart: the list stands.
    if (!anyAwake) return;
    now_.clear();
    manifolds_.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Two sleeping (or static) objects cannot start or stop touching: their pair, if it
        // touched, is carried over below without a look at its manifold.
        if (m->getNumContacts() == 0 || (!m->getBody0()->isActive() && !m->getBody1()->isActive()))
            continue;
        PhysicsObject* ha = HostOf(m->getBody0());
        PhysicsObject* hb = HostOf(m->getBody1());
        if (!ha || !hb) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* a = ha->ColliderAt(first.m_index0);
        Collider* b = hb->ColliderAt(first.m_index1);
        if (!a || !b || a == b) continue;
        Pair p{{a->GetInstanceID(), b->GetInstanceID()},
               a,
               b,
               {m->getBody0(), m->getBody1()},
               a->isTrigger || b->isTrigger};
        if (p.key[0] > p.key[1]) {
            std::swap(p.key[0], p.key[1]);
            std::swap(p.a, p.b);
            std::swap(p.objects[0], p.objects[1]);
        }
        now_.push_back(p);
        manifolds_.push_back(m);
    }
    // Nothing awake touches anything: every earlier pair still sleeps as it touched (a pair
    // with one side awake would have shown up above), so the list stands as it is.
    if (now_.empty() && std::all_of(touching_.begin(), touching_.end(), [](const Pair& p) {
            return !p.objects[0]->isActive() && !p.objects[1]->isActive();
        }))
        return;
    // Order the new pairs by key, keeping each one's manifold alongside.
    order_.resize(now_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](size_t x, size_t y) { return now_[x] < now_[y]; });
    const std::vector<size_t>& order = order_;

    // Built in the buffer kept from the step before, so that a step allocates nothing.
    std::vector<Pair>& next = spare_;
    next.clear();
    size_t old = 0;
    // An earlier pair not seen this step: still asleep, or gone (a trigger says so).
    auto unseen = [&](const Pair& p) {
        if (!p.objects[0]->isActive() && !p.objects[1]->isActive())
            next.push_back(p);
        else if (p.trigger)
            events_.push_back({Event::Kind::TriggerExit, p.a, p.b, {}, {}});
    };
    for (size_t k = 0; k < order.size(); ++k) {
        const Pair& p = now_[order[k]];
        if (!next.empty() && !(next.back() < p)) continue;  // two manifolds of one pair
        while (old < touching_.size() && touching_[old] < p) unseen(touching_[old++]);
        if (old < touching_.size() && !(p < touching_[old])) {
            ++old;
            next.push_back(p);
            continue;
        }
        if (!Touches(*manifolds_[order[k]])) continue;  // a near miss, not yet a contact
        next.push_back(p);
        if (p.trigger)
            events_.push_back({Event::Kind::TriggerEnter, p.a, p.b, {}, {}});
        else
            AddCollision(p, *manifolds_[order[k]]);
    }
    while (old < touching_.size()) unseen(touching_[old++]);
    std::swap(touching_, spare_);
}

void ContactEvents::AddCollision(const Pair& p, const btPersistentManifold& m) {
    PhysicsObject* host0 = HostOf(m.getBody0());
    // Bullet's normal points from body 1 towards body 0.
    bool aIsBody0 = host0->ColliderAt(m.getContactPoint(0).m_index0) == p.a;
    Event e{Event::Kind::CollisionEnter, p.a, p.b, About(p.b), About(p.a)};
    Vector3 impulse{0, 0, 0};
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& pt = m.getContactPoint(i);
        Vector3 n = FromBt(pt.m_normalWorldOnB);
        Vector3 at = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        Vector3 towardA = aIsBody0 ? n : -n;
        e.forA.contacts.push_back({at, towardA, pt.getDistance(), p.a, p.b});
        e.forB.contacts.push_back({at, -towardA, pt.getDistance(), p.b, p.a});
        impulse += towardA * pt.getAppliedImpulse();
    }
    const PhysicsObject* host1 = HostOf(m.getBody1());
    Vector3 va = aIsBody0 ? host0->stepVelocity : host1->stepVelocity;
    Vector3 vb = aIsBody0 ? host1->stepVelocity : host0->stepVelocity;
    e.forA.relativeVelocity = vb - va;
    e.forB.relativeVelocity = va - vb;
    e.forA.impulse = impulse;
    e.forB.impulse = -impulse;
    events_.push_back(std::move(e));
}

void ContactEvents::Deliver() {
    auto events = std::move(events_);
    events_.clear();
    for (Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a : b;
            Collider* other = side == 0 ? b : a;
            for (const Ref<Component>& ref : Listeners(self)) {
                Component* c = ref.get();
                if (!c || !c->isActiveAndEnabled() || !e.a || !e.b) continue;
                switch (e.kind) {
                    case Event::Kind::TriggerEnter:
                        Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                        break;
                    case Event::Kind::TriggerExit:
                        Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                        break;
                    case Event::Kind::CollisionEnter:
                        Guarded(c, "OnCollisionEnter",
                                [&] { c->OnCollisionEnter(side == 0 ? e.forA : e.forB); });
                        break;
                }
            }
        }
    }
}

void ContactEvents::Forget(const Collider* c) {
    std::erase_if(touching_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void ContactEvents::Clear() {
    touching_.clear();
    events_.clear();
}

}  // namespace engine
