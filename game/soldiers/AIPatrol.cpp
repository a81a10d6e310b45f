// The soldier's two loops outside a fight, standing guard and walking its route, and the head
// they share: the senses, and the hand-over to the attack loop.
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/NPCRegistry.h"
#include "game/soldiers/WaypointGroup.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kHitSightFactor = 6;  // sight range after a hit, times attackRange
constexpr float kHitSightTime = 6;    // s it lasts
constexpr float kFollowRunAfter = 2;  // times pickNextDestDist: a follower runs beyond it
constexpr float kFollowRunTime = 2;   // s of running before a follower walks again
}  // namespace

// The range is set before CanSeeTarget because the sight test reads it. With attackRange 20, a hit
// at 30 s widens the range to 120 until 36 s. The result is read afterwards, since the test may
// clear target or set heardPlayer.
bool AI::PassSenses() {
    attackRangeAmt =
        Time::time < attackedTime + kHitSightTime ? kHitSightFactor * attackRange : attackRange;
    IgnorePlayerCollisions();
    CanSeeTarget();
    return (target && targetVisible) || heardPlayer || heardTarget;
}

// Tried in each pass until the player is active and has a capsule; collisionState then keeps the
// pairs from being set again.
void AI::IgnorePlayerCollisions() {
    if (collisionState || !playerObj || !playerObj->activeInHierarchy()) return;
    engine::Collider* capsule = FPSWalker ? FPSWalker->capsule.get() : nullptr;
    if (!capsule) return;
    for (const auto& c : colliders)
        if (c) engine::Physics::IgnoreCollision(c.get(), capsule);
    collisionState = true;
}

// Runs after the senses of the same pass, so a target found here is not tested for sight until a
// later one.
void AI::LookForTarget() {
    if (NPCRegistryComponent)
        NPCRegistryComponent->FindClosestTarget(gameObject(), this, transform()->position(),
                                                attackRangeAmt, factionNum);
}

// A hunter leaves this loop for SpawnNPC. Otherwise each pass either fights, waiting until the
// attack loop returns, or looks for a target, and then sees to its place.
engine::Routine AI::StandWatch() {
    while (true) {
        if (huntPlayer) {
            StartRoutine(SpawnNPC(), "SpawnNPC");
            co_return;
        }
        if (PassSenses())
            co_await StartRoutine(AttackTarget(), "AttackTarget");
        else
            LookForTarget();
        // After a shot at 10 s the soldier stays put until 12 s before it follows or walks back.
        if (Time::time > attackTime) {
            if (followPlayer && !orderedMove)
                FollowPlayerStep();
            else
                MoveToPost();
        }
        co_await PassWait();
    }
}

// startPosition is the post; Patrol moves it to the waypoint where a route ends. Within
// pickNextDestDist the soldier counts as being there, which keeps it from shuffling around the
// exact spot.
void AI::MoveToPost() {
    if (glm::length(startPosition - transform()->position()) > pickNextDestDist) {
        speedAmt = orderedMove ? runSpeed : walkSpeed;
        SwitchPassLength();
        TravelToPoint(startPosition);
        return;
    }
    speedAmt = 0;
    StopMoving();
    if (attackFinished && attackTime < Time::time) SetAnimState(0);
}

// Leaves speedAmt alone, so callers set it themselves. The agent stays stopped until TravelToPoint
// releases it.
void AI::StopMoving() {
    if (agent) agent->isStopped = true;
    SetSpeed(0);
}

// With pickNextDestDist 3 the soldier stands up to 3 m from the player, walks up to 6 m and runs
// beyond. A run lasts at least 2 s while the soldier is over 3 m away, so it does not flicker
// between gaits around 6 m.
void AI::FollowPlayerStep() {
    if (!playerTransform) return;
    const float d = glm::length(playerTransform->position() - transform()->position());
    if (d <= pickNextDestDist) {
        speedAmt = 0;
        StopMoving();
        return;
    }
    // The gait is read back from speedAmt, which must therefore still hold the value of the last
    // pass here.
    const bool running = speedAmt == runSpeed;
    if (d > kFollowRunAfter * pickNextDestDist) {
        if (!running) {
            speedAmt = runSpeed;
            // Set when the run starts, not while it goes on, so the 2 s count from its beginning.
            lastRunTime = Time::time;
        }
    } else if (!running || Time::time > lastRunTime + kFollowRunTime) {
        speedAmt = walkSpeed;
    }
    SwitchPassLength();
    TravelToPoint(playerTransform->position());
}

// Walks the route until it has no waypoint to go to or the route ends, then hands over to
// StandWatch and finishes, so the two loops do not run side by side.
engine::Routine AI::Patrol() {
    while (true) {
        if (huntPlayer) {
            StartRoutine(SpawnNPC(), "SpawnNPC");
            co_return;
        }
        WaypointGroup* route = waypointGroup.get();
        engine::Transform* waypoint = curWayPoint.get();
        if (!route || !waypoint) {
            StartRoutine(StandWatch(), "StandWatch");
            co_return;
        }
        // The soldier heads for the waypoint read here; one picked now counts from the next pass.
        const Vector3 goal = waypoint->position();
        const bool arrived = glm::length(goal - transform()->position()) < pickNextDestDist;
        const int index = route->IndexOf(waypoint);
        const bool last = index == int(route->wayPoints.size()) - 1;
        if (arrived && ((patrolOnce && last) || route->wayPoints.size() == 1)) {
            speedAmt = 0;
            // Makes the final waypoint the post; without this StandWatch would walk the soldier
            // back to its old startPosition.
            startPosition = goal;
            StartRoutine(StandWatch(), "StandWatch");
            co_return;
        }
        if (arrived && !(patrolOnce && last)) {
            curWayPoint = PickNextWaypoint(waypoint, index);
            // From its first waypoint on, a spawned soldier walks the route; how it gets there
            // depends on walkOnPatrol as it was set.
            if (spawned) walkOnPatrol = true;
        }

        if (PassSenses()) {
            co_await StartRoutine(AttackTarget(), "AttackTarget");
        } else {
            LookForTarget();
            if (Time::time > attackTime) {
                if (followPlayer && !orderedMove) {
                    FollowPlayerStep();
                } else {
                    speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                    TravelToPoint(goal);
                }
            }
        }
        co_await engine::Wait(kPassTime);
    }
}

// Goes back and forth along the route, turning at both ends: three waypoints give 0, 1, 2, 1, 0,
// 1. countBackwards carries the direction between calls.
engine::Transform* AI::PickNextWaypoint(engine::Transform* currentWaypoint, int curWaypointNumber) {
    (void)currentWaypoint;  // the route is walked by index alone
    const WaypointGroup* route = waypointGroup.get();
    const int count = route ? int(route->wayPoints.size()) : 0;
    const int i = curWaypointNumber;
    int next;
    if (!countBackwards) {
        next = i < count - 1 ? i + 1 : i - 1;
        if (i >= count - 1) countBackwards = true;
    } else {
        next = i > 0 ? i - 1 : 1;
        if (i <= 0) countBackwards = false;
    }
    // A route too short for a neighbour gives null, which Patrol takes in its next pass as the
    // sign to stand guard.
    if (next < 0 || next >= count) return nullptr;
    return route->wayPoints[size_t(next)].get();
}

}  // namespace game
