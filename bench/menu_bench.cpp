// The menu scene: building it with all its panels (target ≤ 20 ms), and the CPU cost of a
// frame of the menu standing idle on its main panel, headless (target ≤ 50 µs).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/menus/Vonk_MenuScript.h"

namespace {

constexpr const char* kMenuScene = "Vererov EzorEzor";

std::unique_ptr<app::Program> MakeProgram() {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "outpost-bench-menu";
    return std::make_unique<app::Program>(options);
}

// The menu controller of the running menu scene, shown on its main panel; null otherwise.
game::Vonk_MenuScript* MenuOnItsMainPanel(app::Program& program) {
    engine::Engine& e = program.engine();
    if (e.activeScene().name != kMenuScene) return nullptr;
    auto* menu = static_cast<game::Vonk_MenuScript*>(
        e.FindObjectOfType(engine::TypeOf<game::Vonk_MenuScript>()));
    return menu && menu->MainP && menu->MainP->activeInHierarchy() ? menu : nullptr;
}

void MenuSceneLoad(benchmark::State& state) {
    auto program = MakeProgram();
    program->Start(kMenuScene);
    for (auto _ : state) {
        engine::SceneManager::LoadScene(kMenuScene);
        program->Frame();  // the switch happens at the start of this frame
    }
    if (!MenuOnItsMainPanel(*program)) state.SkipWithError("the menu scene did not come up");
    state.counters["objects"] = double(program->engine().objects().size());
}
BENCHMARK(MenuSceneLoad)->Unit(benchmark::kMillisecond);

void IdleMenuFrame(benchmark::State& state) {
    auto program = MakeProgram();
    program->Start(kMenuScene);
    for (int i = 0; i < 10; ++i) program->Frame();
    if (!MenuOnItsMainPanel(*program)) state.SkipWithError("the menu is not on its main panel");
    for (auto _ : state) program->Frame();
}
BENCHMARK(IdleMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
