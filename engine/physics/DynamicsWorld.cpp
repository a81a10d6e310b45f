#include "engine/physics/DynamicsWorld.h"

namespace engine {

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    OffMovingList(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    OffMovingList(body);
}

void DynamicsWorld::OffMovingList(btRigidBody* body) {
    if (!body->isKinematicObject() || m_nonStaticRigidBodies.size() == 0 ||
        m_nonStaticRigidBodies[m_nonStaticRigidBodies.size() - 1] != body)
        return;
    m_nonStaticRigidBodies.pop_back();
    // Off the list its forces are not cleared after each step; a kinematic body has no use for
    // any, and one made dynamic again must not find old ones.
    body->clearForces();
}

void DynamicsWorld::updateActivationState(btScalar dt) {
    btDiscreteDynamicsWorld::updateActivationState(dt);
    // Bullet's rule for the kinematic bodies it would have found on its list, asleep or not:
    // an asleep one stays so (nothing in a step wakes a kinematic body), so only the awake ones
    // are looked at.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!o->isKinematicObject() || o->getActivationState() == ISLAND_SLEEPING) continue;
        btRigidBody* body = btRigidBody::upcast(o);
        if (!body) continue;
        body->updateDeactivation(dt);
        if (body->wantsSleeping())
            body->setActivationState(ISLAND_SLEEPING);
        else if (body->getActivationState() != DISABLE_DEACTIVATION)
            body->setActivationState(ACTIVE_TAG);
    }
}

}  // namespace engine
