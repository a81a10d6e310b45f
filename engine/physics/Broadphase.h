#pragma once
// Bullet's tree broadphase, with one change: a kinematic object's box is kept larger than the
// object (a slack on every side, and more ahead of it as it moves) and set again only once the
// object leaves it.
//
// A soldier's hit zones are kinematic (one object, BodyRig.h); walking and turning, they left
// their box nearly every step, and each new box cost a move in the tree and a search of both
// trees for new pairs: more than all the rest of a fighting soldier's physics. With the slack a
// walking soldier's zones take new boxes a few times a second, a standing one's almost never.
// Between new boxes such a box rests among the still ones, in Bullet's tree of boxes that have
// not moved for two steps; a new one is set in that tree (Bullet would move it to the tree of
// moving boxes, and two steps later back again).
//
// Nothing touches or hits by its box. Contacts are found from the shapes of the pairs whose
// boxes overlap, and every query tests the shapes of its candidates; a larger box only makes a
// pair or a candidate a little sooner.
#include <btBulletCollisionCommon.h>

namespace engine {

class Broadphase : public btDbvtBroadphase {
public:
    // Awake, a kinematic body moves with every step and is near the camera, where casts come
    // by often: a small slack. Asleep, it is far off (see PhysicsRegistry::RestFar), jumps
    // where it is on its turns only and is seldom cast at.
    static constexpr btScalar kNearSlack = 0.5f, kFarSlack = 2;  // m
    // And ahead of a moving one, as far as it goes in this long at its speed.
    static constexpr btScalar kLead = 0.25f;  // s

    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi,
                 btDispatcher* dispatcher) override;
};

}  // namespace engine
