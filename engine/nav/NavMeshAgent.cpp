/*
 * Ties a component to its agent in the Detour crowd that NavWorld holds. Enabling adds the
 * component to NavWorld and disabling or destroying removes it; index_ is its crowd slot while it
 * is on the mesh. SetDestination and Warp check their input and prepare the mesh before they touch
 * the crowd. The path and motion getters read the crowd agent as it stands, without preparing
 * anything, and have a fallback for when there is none.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {

// Null when there is no crowd or the index is -1, so callers must test the result before reading
// it.
const dtCrowdAgent* CrowdAgent(int index) {
    dtCrowd* crowd = NavWorld::Get().crowd();
    return crowd && index >= 0 ? crowd->getAgent(index) : nullptr;
}

Vector3 FromDetour(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}

}  // namespace

void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& t) {
    t.base<Behaviour>()
        .field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
        .op("ResetPath", &NavMeshAgent::ResetPath)
        .op("Stop", &NavMeshAgent::Stop)
        .op("Resume", &NavMeshAgent::Resume);
    // Read-only: a destination is where the agent was sent, not a setting. Were it writable,
    // every copy of an agent would be sent somewhere, and before it is even placed.
    t.property("destination", &NavMeshAgent::destination);
    t.property("isOnNavMesh", &NavMeshAgent::isOnNavMesh);
    t.property("hasPath", &NavMeshAgent::hasPath);
    t.property("pathPending", &NavMeshAgent::pathPending);
    t.property("remainingDistance", &NavMeshAgent::remainingDistance);
    t.property("velocity", &NavMeshAgent::velocity);
}

void NavMeshAgent::OnEnable() {
    NavWorld::Get().Add(this);
}
void NavMeshAgent::OnDisable() {
    NavWorld::Get().Remove(this);
}
void NavMeshAgent::OnDestroy() {
    NavWorld::Get().Remove(this);
}

bool NavMeshAgent::isOnNavMesh() const {
    // Prepared before index_ is read, so that the answer is about the current mesh and not one
    // from before a geometry change.
    NavWorld::Get().Prepare();
    return index_ >= 0;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!IsFinite(target)) {
        Log("NavMeshAgent on '{}': destination ({}, {}, {}) is not finite; refused",
            gameObject()->name, target.x, target.y, target.z);
        return false;
    }
    NavWorld& nav = NavWorld::Get();
    // This check also prepares the mesh, which the nearest-point search and the crowd request
    // below depend on.
    if (!isOnNavMesh()) {
        Log("NavMeshAgent on '{}': SetDestination needs an agent that is on a navigation mesh",
            gameObject()->name);
        return false;
    }
    dtPolyRef ref;
    Vector3 onMesh;
    if (!nav.Nearest(target, NavWorld::kTargetReach, ref, onMesh)) return false;
    nav.crowd()->requestMoveTarget(index_, ref, &onMesh.x);
    // The snapped point is kept, not the target as given, so destination() can differ from what
    // the caller passed, for example in height.
    destination_ = onMesh;
    moving_ = true;
    return true;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!IsFinite(position)) {
        Log("NavMeshAgent on '{}': warp to a non-finite position refused", gameObject()->name);
        return false;
    }
    NavWorld& nav = NavWorld::Get();
    // Place needs a mesh to search, so Prepare comes first; a disabled agent is refused because
    // OnDisable has taken it out of NavWorld.
    return nav.Prepare() && isActiveAndEnabled() && nav.Place(this, position);
}

void NavMeshAgent::ResetPath() {
    if (dtCrowd* crowd = NavWorld::Get().crowd(); crowd && index_ >= 0)
        crowd->resetMoveTarget(index_);
    // Cleared even when the agent is off the mesh, so that an old target does not count as a path
    // once it has a crowd slot again.
    moving_ = false;
}

// The crowd's target state alone does not tell that an agent has arrived, so moving_ must be set
// as well; a failed request counts as no path.
bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = CrowdAgent(index_);
    return ag && moving_ && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
           ag->targetState != DT_CROWDAGENT_TARGET_NONE;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = CrowdAgent(index_);
    return ag && moving_ &&
           (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

// While the request is pending the corridor need not lead to the destination yet, so the straight
// distance is given, which no route to that point can undercut. Afterwards the corridor is pulled
// tight into corners and the legs are summed: from an agent at (0, 0, 0), corners (0, 0, 0), (3,
// 0, 0) and (3, 0, 4) give 0 + 3 + 4 = 7.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    const dtCrowdAgent* ag = CrowdAgent(index_);
    if (pathPending()) return glm::length(destination_ - FromDetour(ag->npos));
    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int count = 0;
    NavWorld::Get().query()->findStraightPath(ag->npos, ag->corridor.getTarget(),
                                              ag->corridor.getPath(), ag->corridor.getPathCount(),
                                              corners, nullptr, nullptr, &count, kMaxCorners);
    float total = 0;
    const float* from = ag->npos;
    for (int i = 0; i < count; ++i) {
        total += dtVdist(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    return total;
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = CrowdAgent(index_);
    return ag ? FromDetour(ag->vel) : Vector3(0, 0, 0);
}

// What the path asks for, before avoidance and the acceleration limit; velocity() is what results
// after them.
Vector3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = CrowdAgent(index_);
    return ag ? FromDetour(ag->dvel) : Vector3(0, 0, 0);
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = CrowdAgent(index_);
    return ag ? FromDetour(ag->npos) : transform()->position();
}

}  // namespace engine
