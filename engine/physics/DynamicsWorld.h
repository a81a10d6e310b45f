#pragma once
// Bullet's discrete dynamics world, with one change: its kinematic bodies are kept off its list
// of moving bodies.
//
// Bullet walks that list several times a step (gravity, damping and prediction, integration,
// predictive contacts, motion states, forces, sleep), and on every pass but the last a
// kinematic body is passed over: it moves where it is put, not by forces. A thousand soldiers
// held eleven thousand kinematic hit zones (before each one's became a rig, BodyRig.h), so
// those passes were mostly waiting for memory to find nothing to do. What a kinematic body does need of them, falling asleep once it has stood
// still a while and waking when moved, is done here in one pass of its own, by Bullet's own rule.
// Everything else about a kinematic body (its contacts, its island) goes by Bullet's list of
// all objects, which still holds it.
//
// Its speed, too, the step works out over that list: of every awake kinematic body, from its
// move since the last step. Whoever moves the bodies may do that for them before the step,
// while each is at hand anyway (SaveKinematic, as PhysicsRegistry::PreStep does); the step then
// leaves it, and its sleep pass looks at just the bodies so listed.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;

    // Before the next step: from here on every awake kinematic body in the world comes through
    // SaveKinematic, and the step works out no speed itself.
    void BeginKinematic() {
        saved_.clear();
        listed_ = true;
        stale_ = false;
    }
    // `body` takes its speed from its move as the step of `dt` seconds would.
    void SaveKinematic(btRigidBody* body, btScalar dt) {
        body->saveKinematicState(dt);
        saved_.push_back(body);
    }
    // `body` has its speed for the step already (set by hand).
    void ListKinematic(btRigidBody* body) { saved_.push_back(body); }
    // Bodies left or joined the world, or woke, since BeginKinematic: the sleep pass looks at
    // all of them, as the list may be out of date.
    void KinematicListStale() { stale_ = true; }

protected:
    void saveKinematicState(btScalar dt) override;
    void updateActivationState(btScalar dt) override;

private:
    void OffMovingList(btRigidBody* body);
    void KinematicSleep(btRigidBody* body, btScalar dt);

    std::vector<btRigidBody*> saved_;  // this step's, by SaveKinematic
    bool listed_ = false;              // BeginKinematic came before this step
    bool stale_ = false;
};

}  // namespace engine
