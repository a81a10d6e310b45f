// Soldiers in one level: the frame of the running mission 10 with 0, 50 and 200 soldiers of
// the enemy templates (guards, patrols on the mission's route and hunters, all fighting the
// player), so that the difference to 0 is what they cost in all: behaviour, senses, guns,
// navigation and their hit zones moving with them. Targets: 50 soldiers ≤ 0.5 ms per frame,
// 200 soldiers ≤ 3 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Program.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "game/damage/CharacterDamage.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"
#include "game/progress/Choice.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/WaypointGroup.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kMission = 9;  // mission 10: the largest map

std::unique_ptr<app::Program> MissionWithoutSoldiers() {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "outpost-bench-enemy";
    auto program = std::make_unique<app::Program>(options);
    program->BeforeFirstScene([] { game::choice::Vonk_MenuScript::LevelIndex = kMission; });
    program->Start(app::kLevelScene);
    program->Frame();
    game::Vonk_GameScript::instance->respowndisable = true;
    game::FPSPlayer::Instan->invulnerable = true;
    for (engine::Component* c : program->engine().FindObjectsOfType(engine::TypeOf<game::AI>()))
        engine::Object::Destroy(c->gameObject());
    program->Frame();
    return program;
}

// `count` soldiers on the mission's free floor, from the three templates in turn: every fourth
// walks the mission's route, every fifth hunts the player, the rest stand guard.
void AddSoldiers(int count) {
    GameObject* mission = engine::GameObject::Find("Missions/Mission10");
    auto* route =
        mission->transform()->Find("Route")->gameObject()->GetComponent<game::WaypointGroup>();
    const char* templates[] = {"Enemy1", "Enemy2", "Enemy3"};
    uint32_t state = 2024;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24);
    };
    for (int placed = 0; placed < count;) {
        engine::NavMeshHit hit;
        const Vector3 at{next() * 44 - 22, 0, next() * 44 - 22};
        if (!engine::NavMesh::SamplePosition(at, hit, 1.0f)) continue;
        GameObject* soldier =
            engine::Object::Instantiate(engine::content::Template(templates[placed % 3]),
                                        hit.position, engine::Quaternion(1, 0, 0, 0));
        auto* ai = soldier->GetComponent<game::AI>();
        if (placed % 4 == 1) ai->waypointGroup = route;
        if (placed % 5 == 2) ai->huntPlayer = true;
        soldier->GetComponent<game::CharacterDamage>()->hitPoints = 1e6f;
        ++placed;
    }
}

void SoldiersFrame(benchmark::State& state) {
    auto program = MissionWithoutSoldiers();
    AddSoldiers(int(state.range(0)));
    for (int i = 0; i < 3 * 60; ++i) program->Frame();  // past the spawn steps, into the fight
    for (auto _ : state) program->Frame();
    int engaged = 0;
    const auto soldiers = program->engine().FindObjectsOfType(engine::TypeOf<game::AI>());
    for (engine::Component* c : soldiers) engaged += static_cast<game::AI*>(c)->target ? 1 : 0;
    state.counters["soldiers"] = double(soldiers.size());
    state.counters["engaged"] = double(engaged);
    state.counters["timeScale"] = engine::Time::timeScale;
}
BENCHMARK(SoldiersFrame)->Arg(0)->Arg(50)->Arg(200)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
