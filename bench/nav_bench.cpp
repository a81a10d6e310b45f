// Navigation of ours side by side with the raw Recast/Detour calls it wraps, on the same level
// as the physics benchmarks (100 m × 100 m, about 2,000 static boxes).
#include <DetourAlloc.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/BenchLevel.h"
#include "engine/core/GameObject.h"
#include "engine/nav/LevelGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"

using namespace engine;
using bench::BenchLevel;

namespace {

// With the characters left out, the bake and the queries work on a level without their capsules;
// options not named here keep their defaults.
BenchLevel::Options Boxes() {
    return {.characters = 0};
}

Vector3 MeshPoint(BenchLevel& level) {
    // Draws random points, each raised by half a metre, until one has mesh within a reach of 2,
    // and returns the spot on the mesh instead of the drawn point. There is no limit on the tries,
    // so the level must have a mesh or the loop never ends.
    NavMeshHit hit;
    while (!NavMesh::SamplePosition(level.RandomPoint() + Vector3(0, 0.5f, 0), hit, 2)) {
    }
    return hit.position;
}

}  // namespace

static void NavBake_Ours(benchmark::State& state) {
    BenchLevel level(Boxes());
    for (auto _ : state) {
        // Emptied in every iteration, so that a mesh kept from the previous one cannot stand in
        // for the bake being timed.
        NavWorld::Get().ClearCache();
        benchmark::DoNotOptimize(NavMesh::Bake());
    }
}
BENCHMARK(NavBake_Ours)->Unit(benchmark::kMillisecond);

static void NavBake_Raw(benchmark::State& state) {
    BenchLevel level(Boxes());
    // Collected once, ahead of the loop, so the raw figure covers building the data and setting up
    // the mesh but not gathering the triangles.
    NavGeometry geometry = CollectLevelGeometry(~0);
    for (auto _ : state) {
        std::string error;
        std::vector<unsigned char> data = BuildNavMeshData(geometry, NavBuildSettings{}, error);
        // DT_TILE_FREE_DATA makes the mesh release its data through Detour's allocator in
        // dtFreeNavMesh. The vector's own memory can't be handed over like that, so the mesh gets
        // a copy from dtAlloc.
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
        std::memcpy(copy, data.data(), data.size());
        dtNavMesh* mesh = dtAllocNavMesh();
        mesh->init(copy, int(data.size()), DT_TILE_FREE_DATA);
        dtFreeNavMesh(mesh);
    }
    state.counters["tris"] = double(geometry.tris.size() / 3);
}
BENCHMARK(NavBake_Raw)->Unit(benchmark::kMillisecond);

namespace {

// `count` agents on the level walking to far destinations, sent anew every 256 steps so that
// the crowd always has paths to follow. `step` runs one crowd update.
template <typename Step>
void Crowd(benchmark::State& state, Step&& step) {
    BenchLevel level(Boxes());
    NavMesh::hasMesh();
    std::vector<NavMeshAgent*> agents;
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition(MeshPoint(level));
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->obstacleAvoidanceType = ObstacleAvoidanceType::Low;
        agents.push_back(agent);
    }
    auto send = [&] {
        for (NavMeshAgent* a : agents) a->SetDestination(MeshPoint(level));
    };
    send();
    size_t n = 0;
    for (auto _ : state) {
        // Counted before the test, so the first resend falls on step 256 and not on the first
        // step, which follows the send above. Handing out destinations stays off the clock.
        if (++n % 256 == 0) {
            state.PauseTiming();
            send();
            state.ResumeTiming();
        }
        step();
    }
    int walking = 0;
    for (NavMeshAgent* a : agents) walking += a->hasPath();
    state.counters["walking"] = walking;
}

}  // namespace

static void Crowd_Ours(benchmark::State& state) {
    Crowd(state, [] { NavWorld::Get().Update(0.02f); });
}
BENCHMARK(Crowd_Ours)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

static void Crowd_Raw(benchmark::State& state) {
    // Steps the same Detour crowd directly, so the gap to Crowd_Ours is what NavWorld's update
    // does around it.
    Crowd(state, [] { NavWorld::Get().crowd()->update(0.02f, nullptr); });
}
BENCHMARK(Crowd_Raw)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

namespace {

struct Trip {
    Vector3 from, to;
};

// From near the west edge to near the east edge of the level.
std::vector<Trip> Trips(BenchLevel& level) {
    std::vector<Trip> trips;
    while (trips.size() < 64) {
        Vector3 a = MeshPoint(level), b = MeshPoint(level);
        // Both ends are drawn again unless the pair fits, so every trip spans more than 60 m along
        // x.
        if (a.x < -30 && b.x > 30) trips.push_back({a, b});
    }
    return trips;
}

}  // namespace

static void PathAcross_Ours(benchmark::State& state) {
    BenchLevel level(Boxes());
    NavMesh::hasMesh();
    auto trips = Trips(level);
    size_t i = 0, complete = 0;
    NavMeshPath path;
    for (auto _ : state) {
        const Trip& t = trips[i++ % trips.size()];
        NavMesh::CalculatePath(t.from, t.to, path);
        // Adds 1 for a complete path and 0 for any other status: 48 complete out of 64 iterations
        // would report 75%.
        complete += path.status == NavMeshPathStatus::PathComplete;
    }
    state.counters["corners"] = double(path.corners.size());
    state.counters["complete%"] = 100.0 * double(complete) / double(state.iterations());
}
BENCHMARK(PathAcross_Ours)->Unit(benchmark::kMicrosecond);

static void PathAcross_Raw(benchmark::State& state) {
    BenchLevel level(Boxes());
    NavMesh::hasMesh();
    auto trips = Trips(level);
    NavWorld& nav = NavWorld::Get();
    // Half extents of the search box: 2 m to each side and 4 m up and down.
    const float reach[3] = {2, 4, 2};
    static dtPolyRef polys[2048];
    float corners[256 * 3];
    int ncorners = 0;
    size_t i = 0;
    for (auto _ : state) {
        const Trip& t = trips[i++ % trips.size()];
        dtPolyRef from, to;
        float a[3], b[3];
        // Passing the address of x relies on Vector3 holding x, y and z as three adjacent floats.
        // The snapped points a and b, not the trip's own ends, go into the path search.
        nav.query()->findNearestPoly(&t.from.x, reach, &nav.filter(), &from, a);
        nav.query()->findNearestPoly(&t.to.x, reach, &nav.filter(), &to, b);
        int count = 0;
        nav.query()->findPath(from, to, a, b, &nav.filter(), polys, &count, 2048);
        // Pulls the polygon corridor into corner points; 256 must match the room in corners, which
        // holds three floats for each.
        nav.query()->findStraightPath(a, b, polys, count, corners, nullptr, nullptr, &ncorners,
                                      256);
    }
    state.counters["corners"] = ncorners;
}
BENCHMARK(PathAcross_Raw)->Unit(benchmark::kMicrosecond);
