#pragma once
// The navigation service of the running engine: the baked mesh and its cache, the Detour
// query, and the crowd that moves the agents, run just before each physics step.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/FarAgents.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/RestingAgents.h"

namespace engine {

class Engine;
class NavMeshAgent;

class NavWorld {
public:
    static NavWorld& Get();
    NavWorld();
    ~NavWorld();

    // The mesh is baked or fetched for the current level geometry and agents waiting to be
    // placed are placed; false when there is no mesh.
    bool Prepare();
    bool Bake();
    void Drop();
    // Forgets every cached mesh (the next bake builds anew).
    void ClearCache() { cache_.clear(); }
    void Reset();

    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    // Places (or re-places) one agent at the mesh point nearest `position`.
    bool Place(NavMeshAgent* agent, const Vector3& position);
    // One crowd step: settings in, the crowd moves, transforms out.
    void Update(float dt);

    dtNavMesh* mesh() { return mesh_.get(); }
    dtNavMeshQuery* query() { return query_.get(); }
    dtCrowd* crowd() { return crowd_.get(); }
    const dtQueryFilter& filter() const { return filter_; }
    // Half extents of the box searched for the mesh around a point.
    static constexpr float kAgentReach[3] = {1.5f, 2.0f, 1.5f};
    static constexpr float kTargetReach[3] = {5.0f, 10.0f, 5.0f};
    bool Nearest(const Vector3& p, const float* reach, dtPolyRef& ref, Vector3& onMesh) const;

    NavBuildSettings settings;
    int layerMask = ~0;
    int bakes = 0;  // meshes built by Recast (cache hits do not count)
    // Where baked meshes are kept between runs (see NavMeshCache.h); empty: in memory only.
    std::filesystem::path cacheDir;

private:
    struct DetourFree {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
        void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    };
    void Attach(Engine& engine);
    bool Load(const std::vector<unsigned char>& data);
    void MakeCrowd();
    void Grow();
    void SyncParams(NavMeshAgent& agent, bool far);
    void MoveTransform(NavMeshAgent& agent, float dt);

    // The last point Nearest looked for, and what it found there on the loaded mesh.
    struct NearestAsked {
        bool valid = false;
        Vector3 p;
        const float* reach;
        dtPolyRef ref;
        Vector3 onMesh;
    };
    mutable NearestAsked lastNearest_;
    std::map<uint64_t, std::vector<unsigned char>> cache_;
    std::unique_ptr<dtNavMesh, DetourFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    dtQueryFilter filter_;
    std::vector<NavMeshAgent*> agents_;
    uint64_t meshKey_ = 0;  // geometry hash of the loaded mesh
    uint64_t bakedVersion_ = ~0ull;
    uint64_t failedVersion_ = ~0ull;
    // The crowd is made for kFirstCapacity agents and doubles when full, up to kMostAgents.
    // Its proximity grid is sized by the capacity, so every level that fits the first size
    // keeps the same neighbour order, and with it the same run.
    static constexpr int kFirstCapacity = 512, kMostAgents = 8192;
    int capacity_ = kFirstCapacity;
    RestingAgents resting_;
    FarAgents farAgents_;
    std::vector<int> far_;  // this step's agents out of full detail, by index
    uint32_t step_ = 0;
};

}  // namespace engine
