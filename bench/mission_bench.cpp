// The level scene: building it with all ten missions' objects (target ≤ 30 ms), and the
// per-frame cost of a running mission's controller, countdown and props (target ≤ 20 µs).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progress/Choice.h"

namespace {

std::unique_ptr<app::Program> MakeProgram() {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "outpost-bench-mission";
    return std::make_unique<app::Program>(options);
}

void LevelSceneLoad(benchmark::State& state) {
    auto program = MakeProgram();
    program->Start(app::kLevelScene);
    for (auto _ : state) {
        engine::SceneManager::LoadScene(app::kLevelScene);
        program->Frame();  // the switch happens at the start of this frame
    }
    state.counters["objects"] = double(program->engine().objects().size());
}
BENCHMARK(LevelSceneLoad)->Unit(benchmark::kMillisecond);

void RunningMissionFrame(benchmark::State& state) {
    auto program = MakeProgram();
    // Mission 3: no cut scene; the countdown runs, the controller polls its flags.
    program->BeforeFirstScene([] { game::choice::Vonk_MenuScript::LevelIndex = 2; });
    program->Start(app::kLevelScene);
    for (int i = 0; i < 10; ++i) program->Frame();
    for (auto _ : state) program->Frame();
}
BENCHMARK(RunningMissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
