// Every mission as the bot plays it in a process of its own, start-up and level load included:
//   MissionProcess/E/N   `outpost --headless --autoplay --env E --mission N --seed 1` from its
//                        launch to its exit, as seconds of play per second of wall time
//                        (times_real_time; target ≥ 150 for every mission)
// The played time comes from the same run made in this process first: a run is the same bit
// for bit for the same seed, and the bench checks that both printed the same transcript.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "bench/Launch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Arguments(int env, int mission, const fs::path& data) {
    return {bench::Outpost(),
            "--headless",
            "--autoplay",
            "--env",
            std::to_string(env),
            "--mission",
            std::to_string(mission),
            "--seed",
            "1",
            "--data-dir",
            data.string()};
}

// The run in this process: its transcript, and the seconds it played (0 when it failed).
double PlayedSeconds(const std::vector<std::string>& args, std::string& transcript) {
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const app::ParsedCommandLine parsed =
        app::ParseCommandLine(int(argv.size()), argv.data(), out, err);
    if (parsed.exitCode >= 0) return 0;
    engine::LogSink::Get().SetEcho(false);
    app::RunAutoplay(parsed.line, out, err);
    transcript = out.str();
    return double(engine::Time::frameCount) * double(parsed.line.Options().frameTime);
}

void MissionProcess(benchmark::State& state) {
    const int env = int(state.range(0)), mission = int(state.range(1));
    const fs::path data = fs::temp_directory_path() / "outpost-bench-process";
    fs::remove_all(data);
    std::string expected;
    const double played = PlayedSeconds(Arguments(env, mission, data), expected);
    if (played <= 0) return state.SkipWithError("the mission did not run in process");
    double wall = 0;
    bench::Launched run;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);  // every run starts from no saved progress, as the first did
        state.ResumeTiming();
        run = bench::Run({Arguments(env, mission, data)});
        wall += run.seconds;
        if (!run.exited) return state.SkipWithError("the program did not exit");
        if (run.output != expected)
            return state.SkipWithError("the process played another game than the one timed");
    }
    state.counters["times_real_time"] = played * double(state.iterations()) / wall;
    state.counters["played_s"] = played;
    state.counters["won"] = run.exitCode == 0 ? 1 : 0;
}
BENCHMARK(MissionProcess)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(1, 10, 1)})
    ->ArgNames({"env", "mission"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
