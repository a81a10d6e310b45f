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

void DynamicsWorld::saveKinematicState(btScalar dt) {
    if (!listed_) btDiscreteDynamicsWorld::saveKinematicState(dt);
}

void DynamicsWorld::updateActivationState(btScalar dt) {
    btDiscreteDynamicsWorld::updateActivationState(dt);
    // Bullet's rule for the kinematic bodies it would have found on its list, asleep or not.
    // An asleep one stays so, as nothing in a step wakes a kinematic body: so only those awake
    // at its start count, which are the ones whose speeds were worked out.
    if (listed_ && !stale_) {
        for (btRigidBody* body : saved_) KinematicSleep(body, dt);
    } else {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!o->isKinematicObject() || o->getActivationState() == ISLAND_SLEEPING) continue;
            if (btRigidBody* body = btRigidBody::upcast(o)) KinematicSleep(body, dt);
        }
    }
    saved_.clear();
    listed_ = stale_ = false;
}

void DynamicsWorld::KinematicSleep(btRigidBody* body, btScalar dt) {
    body->updateDeactivation(dt);
    if (body->wantsSleeping())
        body->setActivationState(ISLAND_SLEEPING);
    else if (body->getActivationState() != DISABLE_DEACTIVATION)
        body->setActivationState(ACTIVE_TAG);
}

}  // namespace engine
