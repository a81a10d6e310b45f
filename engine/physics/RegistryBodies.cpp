// The body side of the registry: compound shapes, settings, and poses in and out of a step.
#include <algorithm>

#include "engine/core/DetailFocus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A non-finite or out-of-range setting is refused: the value in force stays.
float Checked(float wanted, float applied, float lowest, const char* name, const Rigidbody& rb) {
    if (std::isfinite(wanted) && wanted >= lowest) return wanted;
    Log("Rigidbody on '{}': {} {} refused; it stays {}", rb.gameObject()->name, name, wanted,
        applied);
    return applied;
}

float SmallestHalfExtent(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * btScalar(0.5);
    return std::max(btScalar(0.005), std::min({half.x(), half.y(), half.z()}));
}

// Whether the transform's world pose is still the one last exchanged with it.
bool Unmoved(const PhysicsObject& body) {
    return body.transform->Unchanged(body.seenAt);
}

// Whether the body's settings may still be those in force. Each step looks at every body, so
// the looks are bit for bit (engine/core/Math.h), which takes fewer instructions than comparing
// numbers; the odd unequal bits of equal numbers only cost a closer look.
bool SameSettings(const Rigidbody& rb, const BodySettings& s) {
    return SameBits(rb.mass(), s.mass) && SameBits(rb.drag(), s.drag) &&
           SameBits(rb.angularDrag(), s.angularDrag) &&
           SameBits(rb.maxAngularVelocity(), s.maxAngularVelocity) &&
           rb.useGravity() == s.useGravity && rb.isKinematic() == s.isKinematic &&
           rb.freezeRotation() == s.freezeRotation;
}

void Remember(PhysicsObject& body) {
    body.seenAt = Transform::Clock();
}

BodySettings SettingsOf(const Rigidbody& rb) {
    return {rb.mass(),       rb.drag(),        rb.angularDrag(),   rb.maxAngularVelocity(),
            rb.useGravity(), rb.isKinematic(), rb.freezeRotation()};
}

}  // namespace

void PhysicsRegistry::RebuildBody(PhysicsObject& body) {
    body.needsRebuild = false;
    rebuilt_.push_back(&body);
    Rigidbody* rb = body.body;
    btTransform pose = TransformPose(*rb->transform());
    if (!PoseFinite(pose)) {
        if (!body.poseRefused)
            Log("Rigidbody on '{}': non-finite pose refused; the body waits for a finite one",
                rb->gameObject()->name);
        body.poseRefused = true;
        body.needsRebuild = rebuildWanted_ = true;
        return;
    }
    body.poseRefused = false;
    // A collider refused below leaves the body as it was: out of the world if it never was in.
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    const Collider* only = body.colliders.size() == 1 ? body.colliders[0] : nullptr;
    if (only && only->gameObject() == rb->gameObject() && only->center == Vec3::zero) {
        shape = only->MakeShape(only->transform()->lossyScale());
        if (!AdmitCollider(*only, *shape, pose)) return;
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(body.colliders.size()));
        btTransform toLocal = pose.inverse();
        for (const Collider* c : body.colliders) {
            Vector3 scale = c->transform()->lossyScale();
            children.push_back(c->MakeShape(scale));
            if (!AdmitCollider(*c, *children.back(), ColliderPose(*c, scale))) return;
            compound->addChildShape(toLocal * ColliderPose(*c, scale), children.back().get());
        }
        shape = std::move(compound);
    }
    if (body.inWorld) RemoveFromWorld(body);
    if (!body.object) {
        // No motion state: a pose goes straight into the body (PoseIn, PoseOut).
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get());
        info.m_startWorldTransform = pose;
        body.object = std::make_unique<btRigidBody>(info);
        body.object->setUserPointer(&body);
    }
    body.object->setCollisionShape(shape.get());
    body.object->setWorldTransform(pose);
    body.object->setInterpolationWorldTransform(pose);
    body.shape = std::move(shape);
    body.childShapes = std::move(children);
    body.TakeSurface();
    body.transform = rb->transform();
    body.layer = LayerOf(*rb);
    body.sourceLayer = rb->gameObject()->layer();
    body.lastPosition = rb->transform()->position();
    body.lastRotation = rb->transform()->rotation();
    Remember(body);
    // The bodies of one tree (a soldier's bones) take their far turns together.
    body.turn = uint32_t(rb->transform()->root()->gameObject()->GetInstanceID());
    // Mass and inertia depend on the shape: force the settings through again.
    body.applied.mass = -1;
    ApplySettings(body);
}

void PhysicsRegistry::ApplySettings(PhysicsObject& body) {
    Rigidbody& rb = *body.body;
    BodySettings want = SettingsOf(rb);
    if (want == body.applied && body.inWorld) return;
    // Written back without the settings clock: the values were in force already.
    const BodySettings& in = body.applied;
    rb.mass_ = Checked(rb.mass_, in.mass > 0 ? in.mass : 1.0f, 1e-6f, "mass", rb);
    rb.drag_ = Checked(rb.drag_, in.drag, 0, "drag", rb);
    rb.angularDrag_ = Checked(rb.angularDrag_, in.angularDrag, 0, "angularDrag", rb);
    rb.maxAngularVelocity_ =
        Checked(rb.maxAngularVelocity_, in.maxAngularVelocity, 0, "maxAngularVelocity", rb);
    want = SettingsOf(rb);
    btRigidBody* r = body.rigid();
    // The flags below are those of a body in Bullet's lists: a parked one goes back in first.
    if (body.parked) RemoveFromWorld(body);
    bool kinematicChanged = want.isKinematic != body.applied.isKinematic;
    // The pair filter and Bullet's lists depend on the kinematic flag: leave and come back.
    if (body.inWorld && kinematicChanged) RemoveFromWorld(body);
    // Whether its joints are solved does too (RegistryJoints.cpp).
    if (kinematicChanged && !body.joints.empty()) jointsDirty_ = true;
    if (want.isKinematic) {
        // Mass 0 makes Bullet mark the body static, which would keep it off its list of bodies
        // that can fall asleep; a kinematic body is moving, not static.
        r->setMassProps(0, btVector3(0, 0, 0));
        r->setCollisionFlags((r->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        r->setCollisionFlags(r->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        body.shape->calculateLocalInertia(want.mass, inertia);
        r->setMassProps(want.mass, inertia);
        if (kinematicChanged) {
            r->setLinearVelocity(btVector3(0, 0, 0));
            r->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    r->updateInertiaTensor();
    float spin = want.freezeRotation ? 0.0f : 1.0f;
    r->setAngularFactor(btVector3(spin, spin, spin));
    r->setDamping(0, 0);  // drag is ours, applied per step in PreStep
    if (want.useGravity) {
        r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r->setGravity(world_.getGravity());
    } else {
        r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r->setGravity(btVector3(0, 0, 0));
    }
    // Continuous collision once a step moves the body by more than its own half size, so fast
    // projectiles do not pass through thin walls.
    float half = SmallestHalfExtent(*body.shape);
    r->setCcdMotionThreshold(half);
    r->setCcdSweptSphereRadius(half * 0.8f);
    body.applied = want;
    if (!body.inWorld) AddToWorld(body);
    r->activate(true);
}

void PhysicsRegistry::Reach(PhysicsObject& body) {
    Touch();
    ApplySettings(body);
    if (body.rig) SyncOwn(body);
}

void PhysicsRegistry::ApplyGravity(const btVector3& g) {
    Touch();
    for (PhysicsObject* b : bodies_)
        if (b->rigid() && b->applied.useGravity) {
            b->rigid()->setGravity(g);
            b->rigid()->activate(true);
        }
}

void PhysicsRegistry::PollColliders(PhysicsObject& body) {
    for (Collider* c : body.colliders)
        if (c->isTrigger != c->appliedTrigger_ || !(c->Key() == c->appliedKey_)) Queue(c);
    for (PhysicsObject* f : body.followers) {
        Collider* c = f->colliders[0];
        if (c->isTrigger != c->appliedTrigger_ || !(c->Key() == c->appliedKey_)) Queue(c);
    }
}

void PhysicsRegistry::PollShapes(PhysicsObject& body) {
    PollColliders(body);
    // The surface may change while the body lives (a walker that grips only while it stands
    // still); the next step has it.
    body.TakeSurface();
}

bool PhysicsRegistry::OffTurn(const PhysicsObject& body) const {
    // A soldier far off walks and turns all the same, his hit zones only follow him in jumps,
    // which nobody that far away can tell.
    return body.far && (step_ + body.turn) % DetailFocus::kFarStride != 0;
}

void PhysicsRegistry::PreStep(float dt, const DetailFocus& focus) {
    ++step_;
    // A step too short to take leaves every speed alone (Bullet's own test).
    const bool stepping = !btFuzzyZero(dt);
    if (stepping) world_.BeginKinematic();
    // At rest going into the last step (so after it too: a step wakes nothing by itself), and
    // nothing touched or waiting since the last look: each body would be found as it was.
    if (!awakeBefore_ && !FlushWaiting() && rest_ == RestNow(focus)) return;
    bool awake = false;
    kinematicAwake_ = false;
    posting_.clear();
    regrouped_.clear();
    if (listsStale_) RebuildLists();
    for (PhysicsObject* b : stepped_) {
        if (!b->object || b->rig) continue;
        if (OffTurn(*b)) {
            // Not looked at, so perhaps awake; and in the world until parked on its turn.
            awake = kinematicAwake_ = true;
            if (stepping && !b->parked) SaveKinematic(*b, dt);
            continue;
        }
        Visit(*b, dt, focus, stepping, awake);
        if (b->parked) regrouped_.push_back(b);
    }
    // The parked far bodies whose turn it is; the others are not looked at, so perhaps awake.
    const uint32_t stride = DetailFocus::kFarStride;
    for (uint32_t turn = 0; turn < stride; ++turn) {
        if ((step_ + turn) % stride != 0) {
            if (!farByTurn_[turn].empty()) awake = kinematicAwake_ = true;
            continue;
        }
        for (PhysicsObject* b : farByTurn_[turn]) {
            if (b->rig) continue;
            Visit(*b, dt, focus, stepping, awake);
            if (!b->parked) regrouped_.push_back(b);
        }
    }
    UpdateRigs(dt, focus, stepping, awake);
    Regroup();
    awakeBefore_ = awake;
    postingFor_ = bodiesVersion_;
    // As the bodies were looked at: what the Flush below does (it counts as a touch) shows in
    // the next step's look.
    rest_ = RestNow(focus);
    // The shape edits found above, before the step uses the shapes. Bodies that come, go, are
    // rebuilt or woken now were listed as they stood before.
    if (FlushWaiting()) world_.KinematicListStale();
    rebuilt_.clear();
    Flush();
    // A body rebuilt now stands where it was put, its speed from before: the step would take
    // its speed from that pose.
    if (stepping)
        for (PhysicsObject* b : rebuilt_) SaveKinematic(*b, dt);
    rebuilt_.clear();
}

PhysicsRegistry::Rest PhysicsRegistry::RestNow(const DetailFocus& focus) const {
    Rest now;
    now.transforms = Transform::Clock();
    now.settings = Rigidbody::SettingsClock();
    now.layers = GameObject::LayerClock();
    now.bodies = bodiesVersion_;
    now.touched = touched_;
    if (const Vector3* at = focus.At()) now.focus = *at;
    return now;
}

void PhysicsRegistry::Visit(PhysicsObject& b, float dt, const DetailFocus& focus, bool stepping,
                            bool& awake) {
    // Settings rarely change: they are looked at only when some were written since this
    // body's last look, and then inline; the work is not.
    if (!b.inWorld ||
        (b.settingsAt != Rigidbody::SettingsClock() && !SameSettings(*b.body, b.applied)))
        ApplySettings(b);
    b.settingsAt = Rigidbody::SettingsClock();
    // Layers too, when some were written since this body's last look.
    if (b.layerAt != GameObject::LayerClock()) {
        b.layerAt = GameObject::LayerClock();
        if (b.body->gameObject()->layer() != b.sourceLayer) {
            b.sourceLayer = b.body->gameObject()->layer();
            b.layer = LayerOf(*b.body);
            Readd(b);
        }
    }
    bool moved = false;
    if (b.seenAt != Transform::Clock()) {
        if (Unmoved(b))
            Remember(b);
        else if ((moved = PoseIn(b)))
            MoveFollowers(b);
    }
    if (b.rig) {
        // Held (UpdateRigs): the rig keeps its pose, takes its move (PoseIn) and sleeps for it.
        PhysicsObject::Held& h = HeldOf(b);
        h.position = b.lastPosition;
        h.rotation = b.lastRotation;
        h.seenAt = b.seenAt;
        h.refused = b.poseRefused;
        return;
    }
    // Far as of the last look, and still kinematic (one let go just now falls).
    if (b.far && b.applied.isKinematic) RestFar(b, moved);
    btRigidBody* r = b.rigid();
    // A sleeping body's shape and surface edits wait until it wakes (a push, a force, a
    // move, a contact): looking at every collider of every resting body each step would
    // cost more than the step.
    awake = awake || !b.followers.empty();
    if (r->isActive()) {
        awake = true;
        PollShapes(b);
        if (b.dynamic()) {
            float keep = std::max(0.0f, 1.0f - b.applied.drag * dt);
            float keepSpin = std::max(0.0f, 1.0f - b.applied.angularDrag * dt);
            if (keep != 1.0f) r->setLinearVelocity(r->getLinearVelocity() * keep);
            if (keepSpin != 1.0f) r->setAngularVelocity(r->getAngularVelocity() * keepSpin);
        }
    }
    b.stepVelocity = FromBt(r->getLinearVelocity());
    // Its speed from its move, while it is at hand (a parked one coming near, below, is asleep).
    if (stepping && r->isActive()) SaveKinematic(b, dt);
    b.far = b.applied.isKinematic && focus.Far(b.lastPosition, b.far);
    if (b.parked && !b.far) {
        Unpark(b);
        AddToWorld(b);
    }
    if (b.dynamic() || !b.followers.empty())
        posting_.push_back(&b);
    else
        kinematicAwake_ = kinematicAwake_ || r->isActive();
}

void PhysicsRegistry::RebuildLists() {
    listsStale_ = false;
    stepped_.clear();
    for (auto& turn : farByTurn_) turn.clear();
    for (PhysicsObject* b : bodies_) {
        if (b->rig) continue;
        if (b->parked)
            farByTurn_[b->turn % DetailFocus::kFarStride].push_back(b);
        else
            stepped_.push_back(b);
    }
}

// The bodies that were parked far off or came back this step go to the other group: by turn,
// or back among the rest, after them, in the order they were looked at.
void PhysicsRegistry::Regroup() {
    if (regrouped_.empty()) return;
    std::vector<PhysicsObject*> sorted = regrouped_;
    std::sort(sorted.begin(), sorted.end());
    auto listed = [&](PhysicsObject* b) {
        return std::binary_search(sorted.begin(), sorted.end(), b);
    };
    std::erase_if(stepped_, listed);
    for (auto& turn : farByTurn_) std::erase_if(turn, listed);
    for (PhysicsObject* b : regrouped_) {
        if (b->parked)
            farByTurn_[b->turn % DetailFocus::kFarStride].push_back(b);
        else
            stepped_.push_back(b);
    }
}

// While the body is at hand: its speed from its move, as the step would work it out.
void PhysicsRegistry::SaveKinematic(PhysicsObject& body, float dt) {
    btRigidBody* r = body.rigid();
    if (body.inWorld && !body.parked && !body.rig && r->isKinematicObject() &&
        r->getActivationState() != ISLAND_SLEEPING)
        world_.SaveKinematic(r, dt);
}

bool PhysicsRegistry::PoseIn(PhysicsObject& body) {
    Vector3 p;
    Quaternion q;
    WorldPose(*body.transform, p, q);
    if (p == body.lastPosition && q == body.lastRotation) {
        Remember(body);
        return false;
    }
    if (!IsFinite(p) || !IsFinite(q)) {
        if (!body.poseRefused)
            Log("Rigidbody on '{}': non-finite position or rotation refused",
                body.body->gameObject()->name);
        body.poseRefused = true;
        return false;
    }
    body.poseRefused = false;
    body.lastPosition = p;
    body.lastRotation = q;
    Remember(body);
    btTransform pose = ToBt(p, q);
    btRigidBody* r = body.rigid();
    if (body.rig) {
        PlaceInRig(*body.rig, body.firstPart, uint32_t(body.colliders.size()), pose);
        return true;
    }
    if (body.applied.isKinematic && body.far) {
        // A jump to where it is now, without waking it and without the speed a move within one
        // step would give it; RestFar fits its box.
        r->setWorldTransform(pose);
        r->setInterpolationWorldTransform(pose);
        return true;
    }
    r->setWorldTransform(pose);
    // A kinematic body moves within the step: Bullet works out its speed from where the last
    // step left it (its interpolation pose) to here. A dynamic one moved by game code jumps,
    // keeping its velocity.
    if (!body.applied.isKinematic) r->setInterpolationWorldTransform(pose);
    r->activate(true);
    return true;
}

void PhysicsRegistry::RestFar(PhysicsObject& body, bool moved) {
    btRigidBody* r = body.rigid();
    // Awake (a hit wakes a body, even a kinematic one), the step would bring its box up to
    // date and work out its speed every step.
    if (r->getActivationState() != ISLAND_SLEEPING) {
        r->setActivationState(ISLAND_SLEEPING);
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        // The speed its box leads by, too (Broadphase.h).
        r->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        r->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
    if (!body.parked) {
        Park(body);
        return;
    }
    // Asleep, the step leaves its box alone: after a jump the broadphase keeps it (with its
    // slack, see Broadphase.h) around where the body went.
    if (moved) world_.updateSingleAabb(r);
}

void PhysicsRegistry::PostStep() {
    anyAwake_ = false;
    // A step wakes nothing by itself: when all slept before it, all still do.
    if (!awakeBefore_) return;
    // Nor does it wake a kinematic body, and one without riders has nothing to take from the
    // step: so the bodies to look at are those PreStep listed, unless bodies came or went
    // since, and a kinematic body awake before the step counts as awake after it.
    const bool listed = postingFor_ == bodiesVersion_;
    if (listed) anyAwake_ = kinematicAwake_;
    for (PhysicsObject* b : listed ? posting_ : bodies_) {
        btRigidBody* r = b->rigid();
        if (!r) continue;
        // A trigger riding on a body never sleeps.
        anyAwake_ = anyAwake_ || !b->followers.empty();
        if (!r->isActive()) continue;
        anyAwake_ = true;
        if (b->dynamic()) {
            PoseOut(*b);
            btVector3 w = r->getAngularVelocity();
            btScalar cap = b->applied.maxAngularVelocity;
            if (w.length2() > cap * cap) r->setAngularVelocity(w * (cap / w.length()));
        }
        MoveFollowers(*b);
    }
}

void PhysicsRegistry::PoseOut(PhysicsObject& body) {
    Transform* t = body.body->transform();
    const btTransform& pose = body.object->getWorldTransform();
    t->SetPosition(FromBt(pose.getOrigin()));
    t->SetRotation(FromBt(pose.getRotation()));
    // Read back, so that a parent's rounding does not look like a move by game code.
    body.lastPosition = t->position();
    body.lastRotation = t->rotation();
    Remember(body);
}

void PhysicsRegistry::MoveFollowers(PhysicsObject& body) {
    if (body.followers.empty()) return;
    const btTransform& pose = body.object->getWorldTransform();
    for (PhysicsObject* f : body.followers) {
        f->object->setWorldTransform(pose * f->offset);
        world_.updateSingleAabb(f->object.get());
    }
}

}  // namespace engine
