// The menu scene:
//   MenuSceneLoad   the menu scene built with all its panels, from the load request to the end
//                   of the frame that switches to it; checked to come up on its main panel.
//                   Target ≤ 20 ms.
//   IdleMenuFrame   the CPU cost of a headless frame of the menu standing on its main panel
//                   (the music playing, nothing pressed); checked in every measured frame.
//                   Target ≤ 50 µs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/menus/Vonk_MenuScript.h"

namespace {

constexpr const char* kMenuScene = "Vererov EzorEzor";

std::unique_ptr<app::Program> MakeProgram(const char* name) {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(options.dataDir);
    return std::make_unique<app::Program>(options);
}

// Whether the menu scene runs with its controller on the main panel.
bool OnMainPanel(app::Program& program) {
    engine::Engine& e = program.engine();
    if (e.activeScene().name != kMenuScene) return false;
    auto* menu = static_cast<game::Vonk_MenuScript*>(
        e.FindObjectOfType(engine::TypeOf<game::Vonk_MenuScript>()));
    return menu && menu->MainP && menu->MainP->activeInHierarchy();
}

void MenuSceneLoad(benchmark::State& state) {
    auto program = MakeProgram("outpost-bench-menu-load");
    program->Start(kMenuScene);
    program->Frame();
    int loads = 0, up = 0;
    for (auto _ : state) {
        engine::SceneManager::LoadScene(kMenuScene);
        program->Frame();  // the switch happens at the start of this frame
        state.PauseTiming();
        ++loads;
        up += OnMainPanel(*program) ? 1 : 0;
        state.ResumeTiming();
    }
    if (up != loads) state.SkipWithError("a load did not bring the menu up on its main panel");
    state.counters["objects"] = double(program->engine().objects().size());
}
BENCHMARK(MenuSceneLoad)->Unit(benchmark::kMillisecond);

void IdleMenuFrame(benchmark::State& state) {
    auto program = MakeProgram("outpost-bench-menu-frame");
    program->Start(kMenuScene);
    for (int i = 0; i < 10; ++i) program->Frame();
    int away = 0;
    for (auto _ : state) {
        program->Frame();
        away += OnMainPanel(*program) ? 0 : 1;
    }
    if (away != 0) state.SkipWithError("the menu left its main panel while measured");
}
BENCHMARK(IdleMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
