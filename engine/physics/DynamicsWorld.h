#pragma once
// Bullet's discrete dynamics world, with one change: its kinematic bodies are kept off its list
// of moving bodies.
//
// Bullet walks that list several times a step (gravity, damping and prediction, integration,
// predictive contacts, motion states, forces, sleep), and on every pass but the last a
// kinematic body is passed over: it moves where it is put, not by forces. A thousand soldiers
// hold eleven thousand kinematic hit zones, so those passes were mostly waiting for memory to
// find nothing to do. What a kinematic body does need of them, falling asleep once it has stood
// still a while and waking when moved, is done here in one pass of its own, by Bullet's own rule.
// Everything else about a kinematic body (its speed worked out from its move, its contacts,
// its island) goes by Bullet's list of all objects, which still holds it.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;

protected:
    void updateActivationState(btScalar dt) override;

private:
    void OffMovingList(btRigidBody* body);
};

}  // namespace engine
