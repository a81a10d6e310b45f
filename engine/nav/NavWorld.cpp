/*
 * Moves agents over a baked navigation mesh, one crowd step before each physics step. The hooks at
 * the top tie one world to the running engine: they step it, drop the mesh with the scene and
 * reset the world at the run's end. Update calls Prepare, which bakes or fetches a mesh when the
 * static geometry's version has changed and places waiting agents; then settings go into the
 * crowd, the crowd moves, and transforms are read out. Mesh, query, crowd and the agents' index_
 * values belong together: an index_ means nothing in another crowd.
 */
#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/LevelGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

struct StepHook {
    void operator()(float dt) const { NavWorld::Get().Update(dt); }
};
// Joined knows an engine by this type among its hooks, so it must stay a named type that Attach
// adds; otherwise every Get would attach, and so reset the world, again.
struct UnloadHook {
    void operator()(Scene&) const { NavWorld::Get().Drop(); }
};
struct RunEndHook {
    void operator()() const { NavWorld::Get().Reset(); }
};

bool Joined(const Engine& engine) {
    for (const auto& h : engine.hooks.sceneUnloaded)
        if (h.target_type() == typeid(UnloadHook)) return true;
    return false;
}

// Walk flag set by the builder on every polygon.
constexpr unsigned short kWalkFlag = 1;

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool far) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.isStopped ? 0 : a.speed;  // stopped: brake to a stand, keep the path
    // At radius 0.5 an agent looks for neighbours and walls within 6 m, or 2 m when far.
    p.collisionQueryRange = a.radius * (far ? 4 : 12);
    p.pathOptimizationRange = a.radius * 30;
    p.updateFlags = far ? DT_CROWD_SEPARATION
                        : DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                              DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (a.obstacleAvoidanceType != ObstacleAvoidanceType::None && !far) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Low to High are 1 to 4 in the enum and become slots 0 to 3, which MakeCrowd fills in the
        // same order.
        p.obstacleAvoidanceType = (unsigned char)(int(a.obstacleAvoidanceType) - 1);
    }
    p.separationWeight = 2;
    return p;
}

}  // namespace

NavWorld& NavWorld::Get() {
    static NavWorld world;
    if (Engine::HasCurrent() && !Joined(Engine::Current())) world.Attach(Engine::Current());
    return world;
}

NavWorld::NavWorld() {
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
}

// Members go in reverse order of declaration, so the crowd and the query are freed before the mesh
// they point to.
NavWorld::~NavWorld() = default;

void NavWorld::Attach(Engine& engine) {
    Reset();
    // Physics first: joining a new engine empties its list of before-step work.
    PhysicsWorld::Get().beforeStep.push_back(StepHook{});
    engine.hooks.sceneUnloaded.push_back(UnloadHook{});
    engine.hooks.runEnded.push_back(RunEndHook{});
}

void NavWorld::Reset() {
    // Done before the list is emptied, so that Drop still reaches the agents and takes their
    // indices away. Cached meshes are kept for a later run.
    Drop();
    agents_.clear();
    settings = NavBuildSettings{};
    layerMask = ~0;
}

// Agents stay listed and are marked for placing, which Prepare does once there is a mesh again.
// The remembered nearest point goes too, as its polygon belongs to the old mesh. Both versions
// return to ~0, so a caller that records one must do it after this call.
void NavWorld::Drop() {
    for (NavMeshAgent* a : agents_) {
        a->index_ = -1;
        a->placeWanted_ = true;
    }
    crowd_.reset();
    query_.reset();
    lastNearest_.valid = false;
    mesh_.reset();
    bakedVersion_ = failedVersion_ = ~0ull;
    meshKey_ = 0;
}

bool NavWorld::Prepare() {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.Flush();
    uint64_t version = physics.registry().staticVersion();
    // A version that gave no mesh is not tried again at every step; it takes changed geometry, a
    // Drop or a direct Bake.
    if (version != bakedVersion_ && version != failedVersion_) Bake();
    if (!mesh_) return false;
    for (NavMeshAgent* a : agents_)
        if (a->placeWanted_ && a->isActiveAndEnabled())
            Place(a, a->transform()->position() - Vec3::up * a->baseOffset);
    return true;
}

bool NavWorld::Bake() {
    uint64_t version = PhysicsWorld::Get().registry().staticVersion();
    NavGeometry geometry = CollectLevelGeometry(layerMask);
    uint64_t key = geometry.Hash(settings);
    bakedVersion_ = version;
    // The version moved but triangles and settings hash the same: mesh, crowd and paths carry on
    // untouched.
    if (mesh_ && key == meshKey_) return true;
    auto it = cache_.find(key);
    bool loaded = false;
    // Memory first, then disk, then Recast. Bytes from disk join the cache only once they have
    // loaded; if they do not, `it` stays at the end and the mesh is built and written anew.
    if (it == cache_.end())
        if (auto kept = ReadCachedNavMesh(cacheDir, key)) {
            // Kept by another version of the libraries, it may not load: then it is baked.
            loaded = Load(*kept);
            if (loaded) it = cache_.emplace(key, std::move(*kept)).first;
        }
    if (it == cache_.end()) {
        std::string error;
        std::vector<unsigned char> data = BuildNavMeshData(geometry, settings, error);
        if (data.empty()) {
            Log("Navigation: no mesh for this level: {}", error);
            Drop();
            failedVersion_ = version;
            return false;
        }
        WriteCachedNavMesh(cacheDir, key, data);
        it = cache_.emplace(key, std::move(data)).first;
        ++bakes;
    }
    if (!loaded && !Load(it->second)) {
        Drop();
        failedVersion_ = version;
        return false;
    }
    // Load began with a Drop, which cleared key and version, so both are set only now.
    meshKey_ = key;
    bakedVersion_ = version;
    return true;
}

bool NavWorld::Load(const std::vector<unsigned char>& data) {
    Drop();
    // Detour frees the tile data with the mesh, so it gets its own copy of the cached bytes.
    auto* copy = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
    std::memcpy(copy, data.data(), data.size());
    mesh_.reset(dtAllocNavMesh());
    // On success the mesh owns the copy; on failure it is still ours to free. mesh_ is then set
    // but unusable until the Drop that Bake comes to on either way on.
    if (dtStatusFailed(mesh_->init(copy, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        Log("Navigation: the baked mesh could not be loaded");
        return false;
    }
    query_.reset(dtAllocNavMeshQuery());
    lastNearest_.valid = false;
    query_->init(mesh_.get(), 4096);
    capacity_ = kFirstCapacity;
    MakeCrowd();
    return true;
}

// Replaces the crowd and loses every agent in it, so old indices must be gone by now: Drop clears
// them for Load, and Grow does so itself.
void NavWorld::MakeCrowd() {
    crowd_.reset(dtAllocCrowd());
    crowd_->init(capacity_, 2.0f, mesh_.get());
    // Avoidance qualities Low, Medium, Good, High: more sampled directions cost more time.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = divs[i];
        params.adaptiveRings = rings[i];
        params.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &params);
    }
}

bool NavWorld::Nearest(const Vector3& p, const float* reach, dtPolyRef& ref,
                       Vector3& onMesh) const {
    if (!query_) return false;
    // The soldiers that chase the player all ask for his point in the same frame.
    NearestAsked& last = lastNearest_;
    // The reach is compared by address, not by contents, so callers pass a lasting array such as
    // kAgentReach. A miss is remembered too, as ref 0.
    if (!last.valid || last.p != p || last.reach != reach) {
        last = {true, p, reach, 0, Vector3(0, 0, 0)};
        float nearest[3];
        if (dtStatusFailed(query_->findNearestPoly(&p.x, reach, &filter_, &last.ref, nearest)))
            last.ref = 0;
        else
            last.onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    }
    ref = last.ref;
    if (!ref) return false;
    onMesh = last.onMesh;
    return true;
}

void NavWorld::Add(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
    agent->placeWanted_ = true;
}

// Must not be called while agents_ is being walked, since the erase shifts the entries behind it.
void NavWorld::Remove(NavMeshAgent* agent) {
    if (agent->index_ >= 0 && crowd_) crowd_->removeAgent(agent->index_);
    agent->index_ = -1;
    agent->placeWanted_ = false;
    agent->moving_ = false;
    std::erase(agents_, agent);
}

bool NavWorld::Place(NavMeshAgent* agent, const Vector3& position) {
    // Cleared before anything can fail, so an agent with no mesh in reach is not searched for at
    // every step. The path is dropped as well: a caller that wants the agent to walk on reads
    // moving_ first and sets the destination again.
    agent->placeWanted_ = false;
    if (!crowd_) return false;
    if (agent->index_ >= 0) crowd_->removeAgent(agent->index_);
    agent->index_ = -1;
    agent->moving_ = false;
    dtPolyRef ref;
    Vector3 onMesh;
    if (!Nearest(position, kAgentReach, ref, onMesh)) return false;
    dtCrowdAgentParams params = ParamsOf(*agent, false);
    agent->index_ = crowd_->addAgent(&onMesh.x, &params);
    // The agent's index_ is -1 here, so Grow passes it over and it joins the new crowd just below.
    if (agent->index_ < 0 && capacity_ < kMostAgents) {
        Grow();
        agent->index_ = crowd_->addAgent(&onMesh.x, &params);
    }
    if (agent->index_ < 0) {
        Log("Navigation: more than {} agents; '{}' stays off the mesh", capacity_,
            agent->gameObject()->name);
        return false;
    }
    agent->applied_ = {agent->speed,     agent->acceleration,          agent->radius, agent->height,
                       agent->isStopped, agent->obstacleAvoidanceType, false};
    if (agent->updatePosition) {
        agent->transform()->SetPosition(onMesh + Vec3::up * agent->baseOffset);
        // Read back from the transform, because Update compares it exactly to tell whether game
        // code has moved the object.
        agent->lastWritten_ = agent->transform()->position();
    }
    return true;
}

// A crowd of twice the size, every agent in it again where it stands, walking on to where it
// was going.
void NavWorld::Grow() {
    std::vector<std::pair<NavMeshAgent*, Vector3>> placed;
    for (NavMeshAgent* a : agents_)
        if (a->index_ >= 0) {
            const float* at = crowd_->getAgent(a->index_)->npos;
            placed.emplace_back(a, Vector3(at[0], at[1], at[2]));
            a->index_ = -1;
        }
    // From 512 to 1024, 2048 and so on, up to 8192.
    capacity_ = std::min(2 * capacity_, kMostAgents);
    MakeCrowd();
    for (auto& [a, at] : placed) {
        const bool moving = a->moving_;
        if (Place(a, at) && moving) a->SetDestination(a->destination_);
    }
}

void NavWorld::SyncParams(NavMeshAgent& a, bool far) {
    NavMeshAgent::Applied want{a.speed,     a.acceleration,          a.radius, a.height,
                               a.isStopped, a.obstacleAvoidanceType, far};
    if (want == a.applied_) return;
    // Corrected in the component itself: a speed of -1 is logged, becomes 0 and is stored as
    // applied, so the next step sees no difference and logs nothing.
    for (float* v : {&a.speed, &a.acceleration, &a.radius, &a.height})
        if (!std::isfinite(*v) || *v < 0) {
            Log("NavMeshAgent on '{}': setting {} refused", a.gameObject()->name, *v);
            *v = 0;
        }
    a.applied_ = {a.speed,     a.acceleration,          a.radius, a.height,
                  a.isStopped, a.obstacleAvoidanceType, far};
    dtCrowdAgentParams params = ParamsOf(a, far);
    crowd_->updateAgentParameters(a.index_, &params);
}

void NavWorld::Update(float dt) {
    if (agents_.empty() || !Prepare()) return;
    const DetailFocus& focus = PhysicsWorld::Get().focus();
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        // Moved by game code: walk on from the new place, towards the same destination.
        Vector3 at = a->transform()->position();
        if (a->updatePosition && at != a->lastWritten_) {
            bool moving = a->moving_;
            if (Place(a, at - Vec3::up * a->baseOffset) && moving)
                a->SetDestination(a->destination_);
            if (a->index_ < 0) continue;
        }
        // Out of full detail an agent walks its path without steering round the others, and
        // on one step in four.
        SyncParams(*a, focus.Far(at, a->applied_.far));
        if (a->applied_.far) far_.push_back(a->index_);
    }
    // Resting agents are chosen while the crowd still holds everyone; were the far ones taken out
    // first, one off its turn would not count as a neighbour. FarAgents skips those already
    // inactive, so no agent is taken out twice. Both restores must come before the transforms are
    // written, which read the agents' velocities.
    resting_.Leave(*crowd_, *query_);
    farAgents_.Leave(*crowd_, far_, ++step_);
    crowd_->update(dt, nullptr);
    farAgents_.Restore(*crowd_, dt);
    resting_.Restore(*crowd_, dt);
    far_.clear();
    for (NavMeshAgent* a : agents_)
        if (a->index_ >= 0) MoveTransform(*a, dt);
}

void NavWorld::MoveTransform(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(a.index_);
    Transform* t = a.transform();
    if (a.updatePosition) {
        t->SetPosition(Vector3(ag->npos[0], ag->npos[1], ag->npos[2]) + Vec3::up * a.baseOffset);
        a.lastWritten_ = t->position();
    }
    // Only the level part of the velocity turns the object, and at 0.1 m/s or less it keeps its
    // facing. At 120 degrees/s a step of 0.02 s turns it by at most 2.4 degrees.
    Vector3 heading(ag->vel[0], 0, ag->vel[2]);
    if (a.updateRotation && glm::length(heading) > 0.1f)
        t->SetRotation(RotateTowards(t->rotation(), LookRotation(glm::normalize(heading)),
                                     a.angularSpeed * dt));
    if (!a.moving_) return;
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        a.moving_ = false;
        return;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    // Arrived: within the stopping distance of the end of the path.
    if (ag->ncorners > 0 && !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return;
    // The crowd holds just the next few corners; the sum is the whole way left because the last of
    // them is the path's end. With no corners it is 0 and counts as arrived.
    float left = 0;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        left += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    // Legs of 0.3 and 0.4 m leave 0.7 m, which a stopping distance of 1 accepts. The floor of 0.05
    // serves the default of 0, which would hardly ever be met exactly.
    if (left <= std::max(a.stoppingDistance, 0.05f)) {
        crowd_->resetMoveTarget(a.index_);
        a.moving_ = false;
    }
}

}  // namespace engine
