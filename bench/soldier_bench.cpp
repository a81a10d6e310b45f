// Soldiers at a constant density, so that what a soldier costs can be seen not to grow with
// their number. N soldiers of the level's enemy templates on an open arena that grows with N
// (one soldier per 40 m², a 1.6 m crate of cover per 20 m²), the player standing at its middle:
// 50 soldiers on a 45 m square, 200 on 89 m, 1,000 on 200 m. Every fourth walks a short route
// of its own around its post, the rest stand guard; those that see the player fight him, the
// others keep to their posts and routes. Soldiers and player are hurt but never killed, the
// countdown stays out of reach, and the bench checks that every soldier got onto the
// navigation mesh and that the game ran in every measured frame.
// Soldiers/0 is the arena's frame without them. Targets: 200 soldiers ≤ 0.8 ms a frame, 1,000
// ≤ 5 ms; per soldier (per_soldier: the frame over the count) ≤ 5 µs and flat from 50 to 1,000.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchMission.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/damage/CharacterDamage.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/WaypointGroup.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kSquareMetresPerSoldier = 40, kSquareMetresPerCrate = 20;

struct Arena {
    float half = 0;  // half the side, m
    uint32_t seed = 2024;
    float Random01() {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    }
    Vector3 RandomPoint() { return {(2 * Random01() - 1) * half, 0, (2 * Random01() - 1) * half}; }
};

GameObject* StaticBox(const char* name, const Vector3& at, const Vector3& size) {
    GameObject* box = GameObject::Create(name);
    box->transform()->SetPosition(at);
    box->AddComponent<engine::BoxCollider>()->size = size;
    return box;
}

// The mission's own map, soldiers and respawns go; the arena's floor and crates come instead,
// and the navigation mesh is baked for them.
Arena BuildArena(app::Program& program, int soldiers) {
    Arena arena;
    arena.half = 0.5f * std::sqrt(kSquareMetresPerSoldier * float(std::max(soldiers, 50)));
    game::Vonk_GameScript::instance->respowndisable = true;
    for (engine::Component* c : program.engine().FindObjectsOfType(engine::TypeOf<game::AI>()))
        engine::Object::Destroy(c->gameObject());
    GameObject::Find("Missions")->SetActive(false);
    const float side = 2 * arena.half + 4;
    StaticBox("ArenaFloor", {0, -0.5f, 0}, {side, 1, side});
    const int crates = int(4 * arena.half * arena.half / kSquareMetresPerCrate);
    for (int i = 0; i < crates; ++i) {
        Vector3 at = arena.RandomPoint();
        if (glm::length(at) < 3) continue;  // the player's spot stays clear
        StaticBox("ArenaCrate", at + Vector3(0, 0.8f, 0), {1.6f, 1.6f, 1.6f});
    }
    program.engine().Find("Player")->transform()->SetPosition({0, 1, 0});
    program.Frame();  // the destroyed soldiers go, the new geometry reaches the physics
    engine::NavMesh::Bake();
    return arena;
}

Vector3 OnMesh(Arena& arena) {
    engine::NavMeshHit hit;
    while (!engine::NavMesh::SamplePosition(arena.RandomPoint(), hit, 1.0f)) {
    }
    return hit.position;
}

// A triangle of three waypoints a few metres around the post.
game::WaypointGroup* RouteAround(const Vector3& post) {
    GameObject* group = GameObject::Create("ArenaRoute");
    for (int i = 0; i < 3; ++i) {
        const float angle = 2.094f * float(i);
        Vector3 at = post + Vector3(std::cos(angle), 0, std::sin(angle)) * 4.0f;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(at, hit, 2.0f)) at = hit.position;
        GameObject::Create("W", group->transform())->transform()->SetPosition(at);
    }
    return group->AddComponent<game::WaypointGroup>();
}

void AddSoldiers(Arena& arena, int count) {
    const char* templates[] = {"Enemy1", "Enemy2", "Enemy3"};
    for (int i = 0; i < count; ++i) {
        Vector3 post = OnMesh(arena);
        while (glm::length(post) < 6) post = OnMesh(arena);  // not on the player's toes
        GameObject* soldier = engine::Object::Instantiate(
            engine::content::Template(templates[i % 3]), post, engine::Quaternion(1, 0, 0, 0));
        if (i % 4 == 1) soldier->GetComponent<game::AI>()->waypointGroup = RouteAround(post);
        soldier->GetComponent<game::CharacterDamage>()->hitPoints = 1e6f;
    }
}

void Soldiers(benchmark::State& state) {
    const int count = int(state.range(0));
    auto program = bench::StartMission(0, 10, "outpost-bench-soldiers");
    if (!program) return state.SkipWithError("the level did not start");
    bench::KeepMissionGoing(*program);
    bench::TakeControl(*program);
    Arena arena = BuildArena(*program, count);
    AddSoldiers(arena, count);
    for (int i = 0; i < 3 * 60; ++i) program->Frame();  // past the spawn steps, into the fight
    int onMesh = 0, engaged = 0;
    const auto soldiers = program->engine().FindObjectsOfType(engine::TypeOf<game::AI>());
    for (engine::Component* c : soldiers) {
        auto* ai = static_cast<game::AI*>(c);
        onMesh += ai->agent && ai->agent->isOnNavMesh() ? 1 : 0;
    }
    if (int(soldiers.size()) != count || onMesh != count)
        return state.SkipWithError("not every soldier is on the navigation mesh");
    if (!bench::MeasureFrames(state, *program, true)) return;
    for (engine::Component* c : soldiers) engaged += static_cast<game::AI*>(c)->target ? 1 : 0;
    state.counters["soldiers"] = count;
    state.counters["engaged"] = engaged;
    state.counters["side_m"] = 2 * arena.half;
    if (count > 0)
        state.counters["per_soldier"] = benchmark::Counter(
            count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Soldiers)->Arg(0)->Arg(50)->Arg(200)->Arg(1000)->Iterations(600)->Unit(
    benchmark::kMillisecond);

}  // namespace
