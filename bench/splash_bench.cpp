// The passage from the splash to the menu:
//   SplashToMenu   a program run from the splash (consent already given) to the menu scene,
//                  which the splash loads in the background 7 s in: every frame's main-thread
//                  CPU time is taken, and the figure is the worst of them. Checked: the menu
//                  came through the background load. Target: every frame under 16 ms, so no
//                  frame of the passage stalls a 60 Hz display.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>

#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void SplashToMenu(benchmark::State& state) {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "outpost-bench-splash";
    std::filesystem::remove_all(options.dataDir);
    double worst = 0;
    int frames = 0, runs = 0;
    for (auto _ : state) {
        app::Program program(options);
        program.store().SetInt("agree", 1);
        if (!program.Start()) return state.SkipWithError("the splash did not start");
        double runWorst = 0;
        // 7 s of splash and the background load, with room to spare.
        for (int i = 0; i < 9 * 60; ++i) {
            const double start = ThreadSeconds();
            program.Frame();
            runWorst = std::max(runWorst, ThreadSeconds() - start);
            ++frames;
            if (engine::SceneManager::GetActiveScene().name == "Vererov EzorEzor" && i > 7 * 60)
                break;
        }
        if (engine::SceneManager::GetActiveScene().name != "Vererov EzorEzor")
            return state.SkipWithError("the menu did not come");
        state.SetIterationTime(runWorst);
        worst = std::max(worst, runWorst);
        ++runs;
    }
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["frames_per_run"] = runs ? double(frames) / runs : 0;
}
BENCHMARK(SplashToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
