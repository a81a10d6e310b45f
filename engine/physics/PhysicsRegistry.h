#pragma once
// Keeps the Bullet world in step with the components: which collision object each collider
// belongs to (a static object of its own, a child of its body's compound shape, or a follower
// trigger), bodies with their settings and poses, the rigs that hold a figure's kinematic
// bodies as one object (BodyRig.h), joints between bodies.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/DetailFocus.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsObject.h"

namespace engine {

class CollisionFilter;

class PhysicsRegistry {
public:
    PhysicsRegistry(DynamicsWorld& world, CollisionFilter& filter);
    ~PhysicsRegistry();

    void Queue(Collider* c);
    void Queue(Rigidbody* rb);
    void Queue(Joint* j);
    // The component is about to be destroyed: nothing may point at it afterwards.
    void Forget(Collider* c);
    void Forget(Rigidbody* rb);
    void Forget(Joint* j);

    void Flush();
    void Clear();

    // Before a step: edits to body settings, shapes and layers, transforms moved by game code,
    // drag. After a step: poses back to the transforms, the spin cap, triggers riding along.
    void PreStep(float dt, const DetailFocus& focus);
    void PostStep();
    // Whether anything moving was awake after the last step: when nothing was, no contact can
    // have begun or ended in it.
    bool anyAwake() const { return anyAwake_; }
    // Game code reached a body, or the world's rules changed (gravity, which layers meet): the
    // next step looks at every body again, even in a world at rest.
    void Touch() { ++touched_; }

    // Brings a body's Bullet state up to its component's settings.
    void ApplySettings(PhysicsObject& body);
    // Game code reaches a body: its settings in force, its object where it is (in a rig too).
    void Reach(PhysicsObject& body);
    // Re-reads a static collider's pose and shape.
    void Resync(Collider* c);
    void ResyncAll();

    // Counts additions and removals of solid static colliders (the navigation mesh's input).
    uint64_t staticVersion() const { return staticVersion_; }
    // Static objects added since the broadphase was last rebuilt for queries.
    int& staticsSinceOptimize() { return staticsSinceOptimize_; }
    const std::vector<std::unique_ptr<PhysicsObject>>& objects() const { return objects_; }
    const std::vector<PhysicsObject*>& bodies() const { return bodies_; }

    // Removes an object from Bullet and puts it back, so its pairs are formed anew.
    void Readd(PhysicsObject& o);
    // Sets gravity on every dynamic body that uses it.
    void ApplyGravity(const btVector3& g);

    // Told when a collider leaves its collision object, so contact state can drop it.
    std::function<void(const Collider*)> onDetach;

private:
    void UpdateBody(Rigidbody* rb);
    void DeleteBody(PhysicsObject& body);
    void UpdateCollider(Collider* c);
    void Detach(Collider* c);
    void AttachStatic(Collider* c);
    void AttachFollower(Collider* c, PhysicsObject& body);
    PhysicsObject& NewObject(PhysicsObject::Kind kind);
    void DeleteObject(PhysicsObject* o);
    void AddToWorld(PhysicsObject& o);
    static int GroupOf(const PhysicsObject& o);
    void AddStatic(btCollisionObject& o, int group);
    void AddProxy(btCollisionObject& o, int group);
    void RemoveProxy(btCollisionObject& o);
    void Park(PhysicsObject& body);
    void Unpark(PhysicsObject& body);
    void RemoveFromWorld(PhysicsObject& o);
    void RebuildBody(PhysicsObject& body);
    // Queues the colliders (and riders) whose shape or trigger flag was edited.
    void PollColliders(PhysicsObject& body);
    // PollColliders, and the surface.
    void PollShapes(PhysicsObject& body);
    void UpdateJoints();
    void DropJoints(PhysicsObject& body);
    void DropJoint(Joint& j);
    bool OffTurn(const PhysicsObject& body) const;
    // PreStep's look at one body; `awake` is set if it may be awake.
    void Visit(PhysicsObject& body, float dt, const DetailFocus& focus, bool stepping, bool& awake);
    void Regroup();
    // Edits queued for Flush.
    bool FlushWaiting() const {
        return rebuildWanted_ || jointsDirty_ || !bodyQueue_.empty() || !colliderQueue_.empty();
    }
    void SaveKinematic(PhysicsObject& body, float dt);
    bool PoseIn(PhysicsObject& body);
    // A far kinematic body asleep, its box (with the broadphase's slack) where it jumped to.
    void RestFar(PhysicsObject& body, bool moved);
    void PoseOut(PhysicsObject& body);
    void MoveFollowers(PhysicsObject& body);
    // Rigs (BodyRig.h, RegistryRigs.cpp). The root whose rig a body goes into, if any.
    static Transform* RigRootOf(const PhysicsObject& body);
    void JoinRig(PhysicsObject& body, Transform& root);
    void LeaveRig(PhysicsObject& body);
    void BuildRig(PhysicsObject& rig);
    static PhysicsObject::Held& HeldOf(const PhysicsObject& body);
    // The record of a held body brought up to date from its rig.
    static void WriteBack(PhysicsObject::Held& h);
    static void PlaceInRig(PhysicsObject& rig, uint32_t first, uint32_t parts,
                           const btTransform& pose);
    // A held body's own object posed where its rig holds it.
    static void SyncOwn(PhysicsObject& body);
    bool MoveHeld(PhysicsObject& rig);
    // stepped_ and farByTurn_ anew from bodies_, leaving out the held ones.
    void RebuildLists();
    void UpdateRigs(float dt, const DetailFocus& focus, bool stepping, bool& awake);
    void SweepRigs();

    DynamicsWorld& world_;
    CollisionFilter& filter_;
    std::vector<std::unique_ptr<PhysicsObject>> objects_;
    std::vector<PhysicsObject*> bodies_;
    // The same bodies as PreStep looks at them, but for those held by rigs (their rigs look at
    // them): the parked ones (all far) by their turns, so that a step passes the others by
    // without a look; the rest in the order of bodies_.
    std::vector<PhysicsObject*> stepped_;
    std::vector<PhysicsObject*> farByTurn_[DetailFocus::kFarStride];
    std::vector<PhysicsObject*> regrouped_;  // this PreStep's bodies that change group
    std::vector<PhysicsObject*> rigs_;       // in the order they came
    std::unordered_map<uint64_t, PhysicsObject*> rigByKey_;  // by root object and layer
    bool listsStale_ = false;  // bodies came into rigs or left them since the lists were made
    uint64_t bodiesVersion_ = 0;             // counts bodies and riding triggers coming and going
    // The bodies the last PreStep found dynamic or carrying triggers, while bodies_ is as it
    // was then (bodiesVersion_ == postingFor_): the only ones the step may leave work for.
    std::vector<PhysicsObject*> posting_;
    uint64_t postingFor_ = ~0ull;
    bool kinematicAwake_ = true;  // a kinematic body was (or may have been) awake before the step
    std::vector<Collider*> colliderQueue_;
    std::vector<Rigidbody*> bodyQueue_;
    std::vector<Joint*> joints_;  // every enabled joint; hosted once both bodies are in
    bool jointsDirty_ = false;
    bool rebuildWanted_ = false;           // some body's needsRebuild is set
    std::vector<PhysicsObject*> rebuilt_;  // by the Flush at the end of PreStep
    uint64_t staticVersion_ = 0;
    int staticsSinceOptimize_ = 0;
    uint32_t step_ = 0;
    bool anyAwake_ = true;
    bool awakeBefore_ = true;  // anything moving was awake going into the step
    // What a world at rest looked like at the end of the last PreStep; while all of it holds,
    // and nothing woke in the step, PreStep would find every body as it was, and does not look.
    struct Rest {
        uint64_t transforms = ~0ull, settings = 0, layers = 0, bodies = 0, touched = 0;
        Vector3 focus{0, 0, 0};
        bool operator==(const Rest&) const = default;
    };
    Rest RestNow(const DetailFocus& focus) const;
    Rest rest_;
    uint64_t touched_ = 0;
};

}  // namespace engine
