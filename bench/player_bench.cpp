// The player's per-frame cost in the real level at 60 frames a second: its input mapping,
// vitals, walker and look, and the physics of its body (target: ≤ 30 µs a frame over the same
// mission without the player). Mission 2: no cut scene, walls and crates around.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/mission/Time_Manager.h"
#include "game/progress/Choice.h"

namespace {

std::unique_ptr<app::Program> StartMission2() {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "outpost-bench-player";
    auto program = std::make_unique<app::Program>(options);
    program->BeforeFirstScene([] { game::choice::Vonk_MenuScript::LevelIndex = 1; });
    program->Start(app::kLevelScene);
    // A countdown long enough for every iteration: at its end the game would stand still.
    auto* timer = static_cast<game::Time_Manager*>(
        program->engine().FindObjectOfType(engine::TypeOf<game::Time_Manager>()));
    timer->timeToCompleteLevels.assign(10, 10'000'000);
    for (int i = 0; i < 120; ++i) program->Frame();  // past the fade and the first stance sizing
    return program;
}

// The mission with everything but the player: the figure the others are compared with.
void MissionFrameWithoutPlayer(benchmark::State& state) {
    auto program = StartMission2();
    program->engine().Find("Player")->SetActive(false);
    for (auto _ : state) program->Frame();
}
BENCHMARK(MissionFrameWithoutPlayer)->Unit(benchmark::kMicrosecond);

void PlayerStandingFrame(benchmark::State& state) {
    auto program = StartMission2();
    for (auto _ : state) program->Frame();
}
BENCHMARK(PlayerStandingFrame)->Unit(benchmark::kMicrosecond);

// Walking a circle: the stick held forward while the view keeps turning, so every rule of the
// walk, the look and the body's contacts with the floor is at work each frame.
void PlayerWalkingFrame(benchmark::State& state) {
    auto program = StartMission2();
    engine::Input::SetAxis("Joystick Move Y", 1);
    engine::Input::SetAxis("Mouse X", -0.4f);
    for (auto _ : state) program->Frame();
    engine::Transform* player = program->engine().Find("Player")->transform();
    state.counters["x"] = player->position().x;
    state.counters["timeScale"] = engine::Time::timeScale;
}
BENCHMARK(PlayerWalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
