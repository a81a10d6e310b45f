// The rig side of the registry (BodyRig.h): the kinematic bodies of a figure as one object in
// Bullet's world. Each body keeps its record and its own object, out of the world; the rig
// holds what a step needs of it (Held: its transform, its pose, when it was last seen) and
// looks at it in place of PreStep. The rig's compound holds the bodies' shapes (the bodies own
// them) at the poses the bodies have, in world space, so a query finds each collider exactly
// where it found it as a body of its own. The rig takes the speed of the figure's root, moved
// by the whole figure rather than by a bone.
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyRig.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A compound whose box the rig works out itself, from its parts' boxes kept at hand, rather
// than asking each child shape (they lie all over the heap, with their bodies).
struct RigCompound : btCompoundShape {
    RigCompound() : btCompoundShape(false) {}
    void SetBox(const btVector3& lo, const btVector3& hi) {
        m_localAabbMin = lo;
        m_localAabbMax = hi;
    }
};

btRigidBody* RigBody(const PhysicsObject& rig) {
    return static_cast<btRigidBody*>(rig.object.get());
}

RigCompound& RigShape(const PhysicsObject& rig) {
    return static_cast<RigCompound&>(*rig.shape);
}

// The box round every part where it is: each part's own box turned and moved with it, as Bullet
// works out the box of a box or a capsule (a ball's comes out a little larger).
void FitBox(const PhysicsObject& rig) {
    RigCompound& compound = RigShape(rig);
    const btCompoundShapeChild* children = compound.getChildList();
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const btTransform& t = children[i].m_transform;
        const PhysicsObject::Part& part = rig.parts[i];
        const btVector3 center = t(part.center);
        const btMatrix3x3 turn = t.getBasis().absolute();
        const btVector3 reach(turn[0].dot(part.half), turn[1].dot(part.half),
                              turn[2].dot(part.half));
        if (i == 0) {
            lo = center - reach;
            hi = center + reach;
        } else {
            lo.setMin(center - reach);
            hi.setMax(center + reach);
        }
    }
    compound.SetBox(lo, hi);
}

// A shape's box about its own origin.
void OwnBox(const btCollisionShape& shape, btVector3& center, btVector3& half) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    center = (lo + hi) * btScalar(0.5);
    half = (hi - lo) * btScalar(0.5);
}

}  // namespace

Transform* PhysicsRegistry::RigRootOf(const PhysicsObject& body) {
    if (body.kind != PhysicsObject::Kind::Body || !body.applied.isKinematic ||
        !body.followers.empty())
        return nullptr;
    Transform* own = body.body->transform();
    Transform* root = own->root();
    if (root == own || !root->gameObject()->GetComponent<BodyRig>()) return nullptr;
    return root;
}

PhysicsObject::Held& PhysicsRegistry::HeldOf(const PhysicsObject& body) {
    for (PhysicsObject::Held& h : body.rig->held)
        if (h.body == &body) return h;
    std::abort();  // a body in a rig is always held by it
}

void PhysicsRegistry::WriteBack(PhysicsObject::Held& h) {
    h.body->lastPosition = h.position;
    h.body->lastRotation = h.rotation;
    h.body->seenAt = h.seenAt;
}

void PhysicsRegistry::JoinRig(PhysicsObject& body, Transform& root) {
    const uint64_t key = root.gameObject()->GetInstanceID() * 32 + uint64_t(body.layer);
    PhysicsObject*& rig = rigByKey_[key];
    if (!rig) {
        rig = &NewObject(PhysicsObject::Kind::Rig);
        rig->transform = &root;
        rig->layer = body.layer;
        rig->turn = body.turn;
        WorldPose(root, rig->lastPosition, rig->lastRotation);
        rig->shape = std::make_unique<RigCompound>();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, rig->shape.get());
        rig->object = std::make_unique<btRigidBody>(info);
        rig->object->setUserPointer(rig);
        // Mass 0 made it static; it is kinematic (see ApplySettings).
        rig->object->setCollisionFlags(
            (rig->object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT);
        rigs_.push_back(rig);
    }
    rig->held.push_back({&body, body.transform, body.seenAt, body.lastPosition, body.lastRotation,
                         0, 0, body.poseRefused});
    body.rig = rig;
    body.inWorld = true;
    // Its own object waits outside, where the step gives it no speed.
    btRigidBody* r = body.rigid();
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    BuildRig(*rig);
    listsStale_ = true;
    // Its joints are solved only out of rigs (RegistryJoints.cpp).
    if (!body.joints.empty()) jointsDirty_ = true;
}

void PhysicsRegistry::LeaveRig(PhysicsObject& body) {
    PhysicsObject& rig = *body.rig;
    SyncOwn(body);
    std::erase_if(rig.held, [&](const PhysicsObject::Held& h) { return h.body == &body; });
    body.rig = nullptr;
    body.inWorld = false;
    body.far = rig.far;
    BuildRig(rig);
    listsStale_ = true;
    if (!body.joints.empty()) jointsDirty_ = true;
}

void PhysicsRegistry::BuildRig(PhysicsObject& rig) {
    RigCompound& compound = RigShape(rig);
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    rig.parts.clear();
    rig.colliders.clear();
    for (PhysicsObject::Held& h : rig.held) {
        PhysicsObject* b = h.body;
        h.firstPart = b->firstPart = uint32_t(rig.parts.size());
        h.parts = uint32_t(b->colliders.size());
        const btTransform pose = ToBt(h.position, h.rotation);
        auto* own = b->shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE
                        ? static_cast<btCompoundShape*>(b->shape.get())
                        : nullptr;
        for (size_t i = 0; i < b->colliders.size(); ++i) {
            btCollisionShape* shape = own ? own->getChildShape(int(i)) : b->shape.get();
            PhysicsObject::Part part{b, own ? int(i) : -1, btTransform::getIdentity(), {}, {}};
            if (own) part.local = own->getChildTransform(int(i));
            OwnBox(*shape, part.center, part.half);
            compound.addChildShape(own ? pose * part.local : pose, shape);
            rig.parts.push_back(part);
            rig.colliders.push_back(b->colliders[i]);
        }
    }
    FitBox(rig);
    rig.partsMoved = false;
    rig.TakeSurface();
    // Out of the world while empty; swept at the end of the next Flush unless a body comes back.
    if (rig.held.empty()) {
        if (rig.inWorld) RemoveFromWorld(rig);
        return;
    }
    if (rig.inWorld && RigBody(rig)->getBroadphaseHandle()->m_collisionFilterGroup != GroupOf(rig))
        RemoveFromWorld(rig);
    if (!rig.inWorld) AddToWorld(rig);
    world_.updateSingleAabb(rig.object.get());
    rig.object->activate(true);
}

// A body of a rig moved to `pose`: its parts go with it. Its own object stays where it was
// until someone asks for it (SyncOwn).
void PhysicsRegistry::PlaceInRig(PhysicsObject& rig, uint32_t first, uint32_t parts,
                                 const btTransform& pose) {
    btCompoundShapeChild* children = RigShape(rig).getChildList();
    for (size_t i = first; i < first + parts; ++i)
        children[i].m_transform = rig.parts[i].child < 0 ? pose : pose * rig.parts[i].local;
    rig.partsMoved = true;
}

void PhysicsRegistry::SyncOwn(PhysicsObject& body) {
    if (body.rig) WriteBack(HeldOf(body));
    const btTransform pose = ToBt(body.lastPosition, body.lastRotation);
    body.object->setWorldTransform(pose);
    body.object->setInterpolationWorldTransform(pose);
}

// The rig's look at its bodies, in place of PreStep's at each: whether each moved, from what
// the rig keeps of it, and where to. A body's own record is looked at only when settings or
// layers were written since the rig's last look (then Visit looks at all of it), or when its
// pose is refused.
bool PhysicsRegistry::MoveHeld(PhysicsObject& rig) {
    const uint64_t clock = Transform::Clock();
    bool moved = false;
    for (PhysicsObject::Held& h : rig.held) {
        if (h.seenAt == clock) continue;
        const Transform* t = h.transform;
        if (t->Unchanged(h.seenAt)) {
            h.seenAt = clock;
            continue;
        }
        Vector3 p;
        Quaternion q;
        WorldPose(*t, p, q);
        if (p == h.position && q == h.rotation) {
            h.seenAt = clock;
            continue;
        }
        if (!IsFinite(p) || !IsFinite(q) || h.refused) {
            // PoseIn refuses it (logging once), or takes it after a refusal.
            WriteBack(h);
            if (PoseIn(*h.body)) moved = true;
            h.position = h.body->lastPosition;
            h.rotation = h.body->lastRotation;
            h.seenAt = h.body->seenAt;
            h.refused = h.body->poseRefused;
            continue;
        }
        h.position = p;
        h.rotation = q;
        h.seenAt = clock;
        PlaceInRig(rig, h.firstPart, h.parts, ToBt(p, q));
        moved = true;
    }
    return moved;
}

// After the bodies out of rigs were looked at: each rig looks at its bodies (MoveHeld), and
// takes their new poses; a near rig takes its root's speed, or falls asleep by Bullet's rule
// once nothing of it moves; a far one sleeps, as a far body of its own would (RestFar), and is
// looked at on its turns only.
void PhysicsRegistry::UpdateRigs(float dt, const DetailFocus& focus, bool stepping, bool& awake) {
    const uint64_t settings = Rigidbody::SettingsClock(), layers = GameObject::LayerClock();
    // By index: a body that moves between rigs may make one.
    for (size_t k = 0; k < rigs_.size(); ++k) {
        PhysicsObject* rig = rigs_[k];
        if (rig->held.empty()) continue;
        if (OffTurn(*rig)) {
            awake = kinematicAwake_ = true;  // not looked at, so perhaps awake
            continue;
        }
        if (rig->settingsAt != settings || rig->layerAt != layers) {
            rig->settingsAt = settings;
            rig->layerAt = layers;
            std::vector<PhysicsObject*> bodies;
            for (const PhysicsObject::Held& h : rig->held) bodies.push_back(h.body);
            for (PhysicsObject* b : bodies) {
                if (b->rig != rig) continue;
                WriteBack(HeldOf(*b));
                Visit(*b, dt, focus, stepping, awake);
            }
            if (rig->held.empty()) continue;
        }
        const bool moved = MoveHeld(*rig) || rig->partsMoved;
        btRigidBody* r = RigBody(*rig);
        if (moved) {
            FitBox(*rig);
            rig->partsMoved = false;
        }
        Vector3 p;
        Quaternion q;
        WorldPose(*rig->transform, p, q);
        const bool rootMoved = p != rig->lastPosition || q != rig->lastRotation;
        rig->far = focus.Far(p, rig->far);
        btVector3 v(0, 0, 0), w(0, 0, 0);
        if (rig->far) {
            if (r->getActivationState() != ISLAND_SLEEPING) {
                r->setActivationState(ISLAND_SLEEPING);
                r->setLinearVelocity(v);
                r->setAngularVelocity(w);
                r->setInterpolationLinearVelocity(v);
                r->setInterpolationAngularVelocity(w);
            }
            if (moved) world_.updateSingleAabb(r);  // asleep, the step leaves its box alone
        } else {
            if (moved || rootMoved) r->activate(true);
            if (stepping && rootMoved)
                btTransformUtil::calculateVelocity(ToBt(rig->lastPosition, rig->lastRotation),
                                                   ToBt(p, q), dt, v, w);
        }
        rig->lastPosition = p;
        rig->lastRotation = q;
        if (!r->isActive()) {
            rig->stepVelocity = Vector3(0, 0, 0);
            continue;
        }
        awake = kinematicAwake_ = true;
        // Awake, the bodies' shape edits are looked for on the rig's turns (BodyRig.h).
        if ((step_ + rig->turn) % DetailFocus::kFarStride == 0) {
            for (const PhysicsObject::Held& h : rig->held) PollColliders(*h.body);
            rig->TakeSurface();
        }
        if (!stepping) continue;
        // The rig's own frame is the world's: about its origin, the root's turn about itself.
        r->setLinearVelocity(v - w.cross(ToBt(p)));
        r->setAngularVelocity(w);
        r->setInterpolationLinearVelocity(v);  // what its box leads by (Broadphase.h)
        r->setInterpolationAngularVelocity(w);
        rig->stepVelocity = FromBt(v);
        world_.ListKinematic(r);
    }
}

void PhysicsRegistry::SweepRigs() {
    if (std::none_of(rigs_.begin(), rigs_.end(), [](auto* r) { return r->held.empty(); })) return;
    std::erase_if(rigByKey_, [](const auto& entry) { return entry.second->held.empty(); });
    auto empty =
        std::stable_partition(rigs_.begin(), rigs_.end(), [](auto* r) { return !r->held.empty(); });
    for (auto it = empty; it != rigs_.end(); ++it) DeleteObject(*it);
    rigs_.erase(empty, rigs_.end());
}

}  // namespace engine
