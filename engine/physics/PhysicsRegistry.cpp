/*
 * Turns queued component changes into Bullet objects and takes them out again. Queue marks a
 * component, and Flush works the queues off: bodies, then colliders, then the rebuild of changed
 * bodies, then joints and rigs. A collider ends up as a static object of its own, as a child in
 * its body's compound shape, or as a trigger that rides on the body. The objects belong to
 * objects_, and components point at them through host_, so that link is cleared before an object
 * is deleted.
 */
#include "engine/physics/PhysicsRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// GroupOf shifts 1u by this number, and a shift by 32 or more is undefined in C++. Layer 40 is
// therefore logged and comes back as 0.
int CheckedLayer(const GameObject* go) {
    if (go->layer() >= 0 && go->layer() < 32) return go->layer();
    Log("Physics: layer {} of '{}' is outside 0..31; it is treated as layer 0", go->layer(),
        go->name);
    return 0;
}

// Leaves a null in the item's place, which Flush and Clear skip, so the other entries keep their
// positions.
template <typename T>
void Unqueue(std::vector<T*>& queue, T* item) {
    std::replace(queue.begin(), queue.end(), item, static_cast<T*>(nullptr));
}

}  // namespace

int LayerOf(const Collider& c) {
    return CheckedLayer(c.gameObject());
}
int LayerOf(const Rigidbody& rb) {
    return CheckedLayer(rb.gameObject());
}

btTransform PhysicsObject::ChildTransform(int child) const {
    if (rig && !colliders.empty()) {
        const auto* compound = static_cast<const btCompoundShape*>(rig->shape.get());
        // The rig's compound holds this body's parts from firstPart on, and the clamp keeps the
        // index among them: with firstPart 4 and three colliders, child 7 gives part 6 and child
        // -1 gives part 4. The part's transform is returned as it is, with no object pose
        // multiplied in.
        const int last = int(colliders.size()) - 1;
        return compound->getChildTransform(int(firstPart) + std::clamp(child, 0, last));
    }
    const btTransform& pose = object->getWorldTransform();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return pose;
    const auto* compound = static_cast<const btCompoundShape*>(shape.get());
    // An index that names no child, such as -1, falls back to the pose of the whole object.
    if (child < 0 || child >= compound->getNumChildShapes()) return pose;
    return pose * compound->getChildTransform(child);
}

// A Bullet object has a single friction and restitution, so the first collider speaks for all the
// others. The setters run only when a value differs.
void PhysicsObject::TakeSurface() const {
    if (colliders.empty() || !colliders[0]) return;
    const Collider& c = *colliders[0];
    if (object->getFriction() != c.friction) object->setFriction(c.friction);
    if (object->getRestitution() != c.bounciness) object->setRestitution(c.bounciness);
}

// The world is held by reference and must outlive the registry, whose destructor still removes
// objects from it. PhysicsWorld ensures this by declaring its world first.
PhysicsRegistry::PhysicsRegistry(DynamicsWorld& world, CollisionFilter& filter)
    : world_(world), filter_(filter) {}

PhysicsRegistry::~PhysicsRegistry() {
    Clear();
}

// The queued_ flag makes a second call before the next Flush do nothing, without a search through
// the queue.
void PhysicsRegistry::Queue(Collider* c) {
    if (c->queued_) return;
    c->queued_ = true;
    colliderQueue_.push_back(c);
}

void PhysicsRegistry::Queue(Rigidbody* rb) {
    if (rb->queued_) return;
    rb->queued_ = true;
    bodyQueue_.push_back(rb);
}

// Unlike the other two queues, joints_ is not emptied by Flush: a joint stays listed until Forget
// or Clear. Queuing a listed joint again just asks for another UpdateJoints.
void PhysicsRegistry::Queue(Joint* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
    jointsDirty_ = true;
}

// Removes the pointers held in the queue, in the host object and in the filter, in that order.
// Detach does nothing if the collider has no host.
void PhysicsRegistry::Forget(Collider* c) {
    if (c->queued_) Unqueue(colliderQueue_, c);
    c->queued_ = false;
    Detach(c);
    filter_.ForgetCollider(c);
}

void PhysicsRegistry::Forget(Rigidbody* rb) {
    if (rb->queued_) Unqueue(bodyQueue_, rb);
    rb->queued_ = false;
    // Its colliders fall back to static (or leave, if they go too).
    if (rb->host_) DeleteBody(*rb->host_);
}

void PhysicsRegistry::Forget(Joint* j) {
    if (j->constraint_) DropJoint(*j);
    std::erase(joints_, j);
}

void PhysicsRegistry::Flush() {
    // Noted before the queues are emptied, since FlushWaiting would be false afterwards. The touch
    // keeps the next PreStep from treating the world as unchanged.
    if (FlushWaiting()) Touch();
    // Updates can queue more work: a new body queues the colliders below it, and a deleted one
    // queues those it held. Each pass moves the queues out, so such additions land in fresh ones,
    // and the loop ends when both stay empty.
    while (!bodyQueue_.empty() || !colliderQueue_.empty()) {
        auto bodies = std::move(bodyQueue_);
        bodyQueue_.clear();
        for (Rigidbody* rb : bodies)
            if (rb) {
                // Cleared before the update, so that the component can be queued again from within
                // it.
                rb->queued_ = false;
                UpdateBody(rb);
            }
        auto colliders = std::move(colliderQueue_);
        colliderQueue_.clear();
        for (Collider* c : colliders)
            if (c) {
                c->queued_ = false;
                UpdateCollider(c);
            }
    }
    // Waits until the queues are empty, so a body that gained ten colliders is rebuilt once, not
    // ten times.
    if (rebuildWanted_) {
        rebuildWanted_ = false;
        for (PhysicsObject* b : bodies_)
            if (b->needsRebuild) RebuildBody(*b);
    }
    if (jointsDirty_) UpdateJoints();
    SweepRigs();
}

void PhysicsRegistry::Clear() {
    // Constraints refer to the bodies they join, so they go before any body does.
    for (Joint* j : joints_)
        if (j->constraint_) DropJoint(*j);
    joints_.clear();
    for (Collider* c : colliderQueue_)
        if (c) c->queued_ = false;
    for (Rigidbody* rb : bodyQueue_)
        if (rb) rb->queued_ = false;
    colliderQueue_.clear();
    bodyQueue_.clear();
    // The rigs first, while the shapes they hold are still there.
    for (PhysicsObject* rig : rigs_) {
        for (const PhysicsObject::Held& h : rig->held) {
            // With rig and inWorld cleared here, DeleteObject below will not try to take the body
            // out of a rig that is being emptied.
            h.body->rig = nullptr;
            h.body->inWorld = false;
        }
        rig->held.clear();
        if (rig->inWorld) RemoveFromWorld(*rig);
    }
    rigs_.clear();
    rigByKey_.clear();
    // Taking the last object each time means DeleteObject has nothing to move. The onDetach hook
    // is not called on this path; PhysicsWorld::Reset clears the contact events itself.
    while (!objects_.empty()) {
        PhysicsObject* o = objects_.back().get();
        for (Collider* c : o->colliders)
            if (c) c->host_ = nullptr;
        if (o->kind == PhysicsObject::Kind::Body) o->body->host_ = nullptr;
        DeleteObject(o);
    }
    bodies_.clear();
    stepped_.clear();
    for (auto& turn : farByTurn_) turn.clear();
    posting_.clear();
    ++bodiesVersion_;
    step_ = 0;
    anyAwake_ = awakeBefore_ = true;
}

// ---- bodies ----

void PhysicsRegistry::UpdateBody(Rigidbody* rb) {
    // Acts only when the wanted state and host_ disagree, so a repeated call changes nothing.
    bool want = rb->isActiveAndEnabled();
    if (want && !rb->host_) {
        PhysicsObject& o = NewObject(PhysicsObject::Kind::Body);
        o.body = rb;
        // No Bullet object is made here. The flag hands the body to RebuildBody later in the
        // Flush, even if it has no collider.
        o.needsRebuild = rebuildWanted_ = true;
        rb->host_ = &o;
        bodies_.push_back(&o);
        stepped_.push_back(&o);
        ++bodiesVersion_;
        // Colliders below that were static (or on a parent's body) now belong to this one.
        for (Collider* c : rb->GetComponentsInChildren<Collider>())
            if (c->GetComponentInParent<Rigidbody>() == rb) Queue(c);
        // A joint may have been waiting for this body to come in.
        jointsDirty_ = true;
    } else if (!want && rb->host_) {
        DeleteBody(*rb->host_);
    }
}

void PhysicsRegistry::DeleteBody(PhysicsObject& body) {
    for (Collider* c : body.colliders)
        if (c) {
            // With host_ cleared, the queued update finds nothing to detach and does not reach
            // into the deleted body.
            c->host_ = nullptr;
            if (onDetach) onDetach(c);
            Queue(c);
        }
    for (PhysicsObject* f : body.followers) {
        Collider* c = f->colliders[0];
        c->host_ = nullptr;
        if (onDetach) onDetach(c);
        Queue(c);
        DeleteObject(f);
    }
    body.followers.clear();
    // Must come before the body's object is destroyed, as the constraints point at it.
    DropJoints(body);
    body.body->host_ = nullptr;
    std::erase(bodies_, &body);
    std::erase(stepped_, &body);
    // A body is listed in stepped_ or, when parked, under one of the turns, so both places are
    // searched.
    for (auto& turn : farByTurn_) std::erase(turn, &body);
    ++bodiesVersion_;
    DeleteObject(&body);
}

// ---- colliders ----

void PhysicsRegistry::UpdateCollider(Collider* c) {
    // Every update starts from nothing: a collider that is already attached is taken out first,
    // and a disabled one simply stays out.
    Detach(c);
    if (!c->isActiveAndEnabled()) return;
    c->appliedKey_ = c->Key();
    c->appliedTrigger_ = c->isTrigger;
    Rigidbody* rb = c->GetComponentInParent<Rigidbody>();
    if (rb && rb->isActiveAndEnabled()) {
        // The body may not have had its own update yet. UpdateBody then queues this collider as
        // well, and the next pass detaches and attaches it again.
        if (!rb->host_) UpdateBody(rb);
        PhysicsObject& body = *rb->host_;
        // Bullet's no-contact-response flag covers a whole object, so a trigger cannot be a child
        // of the solid compound and gets an object of its own.
        if (c->isTrigger) {
            AttachFollower(c, body);
        } else {
            c->host_ = &body;
            c->child_ = int(body.colliders.size());
            body.colliders.push_back(c);
            body.needsRebuild = rebuildWanted_ = true;
        }
        return;
    }
    AttachStatic(c);
}

// Safe to call without a host. The onDetach hook runs while the collision object still exists, and
// what follows depends on what kind of object held the collider.
void PhysicsRegistry::Detach(Collider* c) {
    PhysicsObject* o = c->host_;
    if (!o) return;
    c->host_ = nullptr;
    if (onDetach) onDetach(c);
    switch (o->kind) {
        case PhysicsObject::Kind::Static:
            if (!o->trigger()) ++staticVersion_;
            DeleteObject(o);
            break;
        case PhysicsObject::Kind::Follower:
            if (o->body && o->body->host_) std::erase(o->body->host_->followers, o);
            ++bodiesVersion_;
            DeleteObject(o);
            break;
        case PhysicsObject::Kind::Body:
            // Out of its rig at once: the rig must not hold the collider until the rebuild.
            if (o->rig) RemoveFromWorld(*o);
            std::erase(o->colliders, c);
            // Child numbers must match positions in the list: when B leaves A, B, C, then C goes
            // from child 2 to child 1.
            for (size_t i = 0; i < o->colliders.size(); ++i) o->colliders[i]->child_ = int(i);
            o->needsRebuild = rebuildWanted_ = true;
            break;
        case PhysicsObject::Kind::Rig:  // no collider's own object
            break;
    }
}


// If the pose is not finite or AdmitCollider refuses, the collider is left without a host, and
// nothing here queues it again.
void PhysicsRegistry::AttachStatic(Collider* c) {
    Vector3 scale = c->transform()->lossyScale();
    btTransform pose = ColliderPose(*c, scale);
    if (!PoseFinite(pose) || !IsFinite(scale)) {
        Log("Physics: collider on '{}' has a non-finite pose; it stays out of the world",
            c->gameObject()->name);
        return;
    }
    std::unique_ptr<btCollisionShape> shape = c->MakeShape(scale);
    if (!AdmitCollider(*c, *shape, pose)) return;
    PhysicsObject& o = NewObject(PhysicsObject::Kind::Static);
    o.colliders = {c};
    o.layer = LayerOf(*c);
    o.shape = std::move(shape);
    o.object = std::make_unique<btCollisionObject>();
    o.object->setCollisionShape(o.shape.get());
    o.object->setWorldTransform(pose);
    o.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.object->setUserPointer(&o);
    o.TakeSurface();
    c->host_ = &o;
    c->child_ = 0;
    // Comes last, because the proxy is made from the shape, pose and layer set above.
    AddToWorld(o);
    if (!c->isTrigger) ++staticVersion_;
}

void PhysicsRegistry::AttachFollower(Collider* c, PhysicsObject& body) {
    Vector3 scale = c->transform()->lossyScale();
    btTransform bodyPose = TransformPose(*body.body->transform());
    btTransform pose = ColliderPose(*c, scale);
    if (!PoseFinite(pose) || !PoseFinite(bodyPose)) {
        Log("Physics: trigger on '{}' has a non-finite pose; it stays out of the world",
            c->gameObject()->name);
        return;
    }
    std::unique_ptr<btCollisionShape> shape = c->MakeShape(scale);
    if (!AdmitCollider(*c, *shape, pose)) return;
    PhysicsObject& o = NewObject(PhysicsObject::Kind::Follower);
    o.colliders = {c};
    o.body = body.body;
    o.layer = LayerOf(*c);
    // The trigger's pose as seen from the body, so that body pose * offset gives the world pose
    // back. Unrotated, with the body at x = 10 and the trigger at x = 12, the offset is 2, and a
    // body at x = 15 puts the trigger at 17.
    o.offset = bodyPose.inverse() * pose;
    o.shape = std::move(shape);
    o.object = std::make_unique<btCollisionObject>();
    o.object->setCollisionShape(o.shape.get());
    o.object->setWorldTransform(pose);
    o.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.object->setUserPointer(&o);
    c->host_ = &o;
    c->child_ = 0;
    AddToWorld(o);
    // A sleeping object's box is not updated, so the trigger is kept awake to be found where its
    // body carries it.
    o.object->forceActivationState(DISABLE_DEACTIVATION);
    body.followers.push_back(&o);
    ++bodiesVersion_;
    // A body with riders is a body of its own, out of any rig (RigRootOf).
    if (body.rig) Readd(body);
}

// ---- objects in the world ----

PhysicsObject& PhysicsRegistry::NewObject(PhysicsObject::Kind kind) {
    objects_.push_back(std::make_unique<PhysicsObject>());
    PhysicsObject& o = *objects_.back();
    o.kind = kind;
    o.index = objects_.size() - 1;
    return o;
}

// The last object fills the gap, so the order of objects_ is not stable: deleting index 1 of 5
// moves the object at 4 to 1. Pointers to the others stay valid, since only the unique_ptr moves.
void PhysicsRegistry::DeleteObject(PhysicsObject* o) {
    if (o->inWorld) RemoveFromWorld(*o);
    size_t i = o->index;
    if (i != objects_.size() - 1) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->index = i;
    }
    objects_.pop_back();
}

// An object on layer 0 with a collider on layer 3 gets 1 | 8 = 9.
int PhysicsRegistry::GroupOf(const PhysicsObject& o) {
    // Queries read a proxy's group as the layers it holds; Bullet's own sweeps need it nonzero.
    int group = int(1u << o.layer);
    for (const Collider* c : o.colliders)
        if (c) group |= int(1u << LayerOf(*c));
    return group;
}

// The mask of -1 refuses nothing; which layers meet is decided by the filter that PhysicsWorld
// installs on the pair cache. A body that goes into a rig returns early, leaving its bookkeeping
// to JoinRig.
void PhysicsRegistry::AddToWorld(PhysicsObject& o) {
    if (Transform* root = RigRootOf(o)) {
        JoinRig(o, *root);
        return;
    }
    const int group = GroupOf(o);
    if (btRigidBody* rb = o.rigid())
        world_.addRigidBody(rb, group, -1);
    else if (o.kind == PhysicsObject::Kind::Static)
        AddStatic(*o.object, group);
    else
        world_.addCollisionObject(o.object.get(), group, -1);
    o.inWorld = true;
}

// Static objects go into the broadphase only, not into the world's list of objects: every
// step walks that list several times (boxes, islands, kinematic states), and level geometry
// has nothing to do there. Pairs, contacts, casts and continuous collision all work from the
// broadphase, so they still see it.
void PhysicsRegistry::AddStatic(btCollisionObject& o, int group) {
    o.forceActivationState(ISLAND_SLEEPING);
    AddProxy(o, group);
    // PhysicsWorld::Flush reads this count to decide when to rebuild the broadphase trees.
    // Removals do not lower it.
    ++staticsSinceOptimize_;
}

// The box is computed once, from the present shape and pose. An object outside Bullet's lists does
// not get it refreshed by the step, so a moved static collider needs Resync.
void PhysicsRegistry::AddProxy(btCollisionObject& o, int group) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    btBroadphaseInterface* broadphase = world_.getBroadphase();
    o.setBroadphaseHandle(broadphase->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                  group, -1, world_.getDispatcher()));
}

void PhysicsRegistry::RemoveProxy(btCollisionObject& o) {
    btBroadphaseInterface* broadphase = world_.getBroadphase();
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    // Pairs go first, while the proxy they refer to still exists.
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, world_.getDispatcher());
    broadphase->destroyProxy(proxy, world_.getDispatcher());
    o.setBroadphaseHandle(nullptr);
}

// A far kinematic body, asleep, goes the way of level geometry: into the broadphase only (see
// AddStatic), where queries, pairs and contacts find it as before; out of Bullet's lists of
// objects and bodies, which each step walks several times over. Flagged static meanwhile, so
// that a contact takes it as the fixed thing it is for now (a kinematic body outside the lists
// has no place in the solver's table of them).
void PhysicsRegistry::Park(PhysicsObject& body) {
    btRigidBody* r = body.rigid();
    world_.removeRigidBody(r);
    r->setCollisionFlags((r->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                         btCollisionObject::CF_STATIC_OBJECT);
    AddProxy(*r, GroupOf(body));
    // The inWorld flag stays true; parked tells RemoveFromWorld which way the body has to leave.
    body.parked = true;
}

// Back out of the broadphase alone, kinematic again: then out of the world (RemoveFromWorld),
// or into Bullet's lists (AddToWorld).
void PhysicsRegistry::Unpark(PhysicsObject& body) {
    btRigidBody* r = body.rigid();
    RemoveProxy(*r);
    r->setCollisionFlags((r->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    body.parked = false;
}

// The order of the tests matters: held and parked bodies also have a rigid(), but are not in
// Bullet's list of bodies, so those two cases come before removeRigidBody.
void PhysicsRegistry::RemoveFromWorld(PhysicsObject& o) {
    if (o.rig)
        LeaveRig(o);
    else if (o.parked)
        Unpark(o);
    else if (btRigidBody* rb = o.rigid())
        world_.removeRigidBody(rb);
    else if (o.kind == PhysicsObject::Kind::Static)
        RemoveProxy(*o.object);
    else
        world_.removeCollisionObject(o.object.get());
    o.inWorld = false;
}

// AddToWorld decides afresh, so a parked body comes back into Bullet's lists, and one may enter or
// leave a rig.
void PhysicsRegistry::Readd(PhysicsObject& o) {
    if (!o.inWorld) return;
    RemoveFromWorld(o);
    AddToWorld(o);
}

// Builds a new object instead of moving the old one. For a solid collider that is put back,
// staticVersion_ rises by two, once for each half.
void PhysicsRegistry::Resync(Collider* c) {
    if (c->host_ && c->host_->kind == PhysicsObject::Kind::Static) {
        Detach(c);
        AttachStatic(c);
    }
}

void PhysicsRegistry::ResyncAll() {
    Flush();
    // Collected first, because Resync deletes and appends objects and so reorders objects_ during
    // the walk.
    std::vector<Collider*> statics;
    for (auto& o : objects_)
        if (o->kind == PhysicsObject::Kind::Static) statics.push_back(o->colliders[0]);
    for (Collider* c : statics) Resync(c);
}

}  // namespace engine
