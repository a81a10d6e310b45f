// Peak resident memory of the real program, every run a fresh process measured by itself (its
// own high-water mark at its exit; see Launch.h):
//   PeakMemory/EmptyRun     headless, the first scene for 60 frames (target: under 30 MB)
//   PeakMemory/LevelScene   headless, the level scene for 600 frames (10 s of play)
//   DesktopWindowPeakMemory the window as a player has it, straight into mission 10 in the
//                           snow (the largest map, in fog), past its objective panel into
//                           play, for 12 s, then closed (target: 200 MB at most). Drawn on
//                           Mesa's software OpenGL under Xvfb (see Display.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/Display.h"
#include "bench/Launch.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Report(benchmark::State& state, const bench::Launched& run) {
    if (!run.exited || run.exitCode != 0 || run.peakMB < 0) {
        const std::string why = "the program did not run to its end (exit " +
                                std::to_string(run.exitCode) + "): " + run.output.substr(0, 300);
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["peak_MB"] = run.peakMB;
}

void PeakMemory(benchmark::State& state, const char* scenario) {
    const fs::path dir = Folder("outpost-bench-memory");
    const fs::path file = dir / "run.scn";
    std::ofstream(file) << scenario;
    bench::Launched run;
    for (auto _ : state)
        run = bench::Run({{bench::Outpost(), "--headless", "--scenario", file.string(),
                           "--data-dir", dir.string()}});
    Report(state, run);
}
BENCHMARK_CAPTURE(PeakMemory, EmptyRun, "start\nframes 60\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PeakMemory, LevelScene, "start \"Zovozer Izid\"\nframes 600\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The mission opens on its objective; its OK button sits at the middle of a 1280 x 720 window.
// Clicked a few times over the first seconds, whenever the level is up: a click after the
// panel has gone takes the mouse into the view, as a player's would.
void ClickThroughObjective() {
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        std::system("xdotool mousemove 640 460 click 1 > /dev/null 2>&1");
    }
}

void DesktopWindowPeakMemory(benchmark::State& state) {
    std::string why;
    if (!bench::EnsureDisplay(&why)) return state.SkipWithError(why.c_str());
    const fs::path dir = Folder("outpost-bench-window-memory");
    bench::Launch launch{
        {bench::Outpost(), "--env", "1", "--mission", "10", "--data-dir", dir.string()}};
    launch.quitAfterSeconds = 12;
    launch.whileRunning = ClickThroughObjective;
    bench::Launched run;
    for (auto _ : state) run = bench::Run(launch);
    if (run.output.find("Desktop: OpenGL") == std::string::npos)
        return state.SkipWithError(("no window opened: " + run.output.substr(0, 300)).c_str());
    Report(state, run);
}
BENCHMARK(DesktopWindowPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
