// Peak resident memory of a whole headless run of the real program (target for an empty run:
// under 30 MB), measured on a child process so the benchmark's own memory does not count.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs `outpost --headless --scenario FILE` and returns its peak resident set in MB, or -1.
double PeakMegabytes(const std::string& scenarioText) {
    auto dir = std::filesystem::temp_directory_path() / "outpost-bench-memory";
    std::filesystem::create_directories(dir);
    auto file = dir / "run.scn";
    std::ofstream(file) << scenarioText;
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        execl(OUTPOST_BINARY, OUTPOST_BINARY, "--headless", "--scenario", file.c_str(),
              "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes on Linux
}

void PeakMemory(benchmark::State& state, const char* scenario) {
    double mb = 0;
    for (auto _ : state) mb = PeakMegabytes(scenario);
    if (mb < 0) state.SkipWithError("the program did not run");
    state.counters["peak_rss_MB"] = mb;
}
BENCHMARK_CAPTURE(PeakMemory, EmptyRun, "start\nframes 60\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PeakMemory, LevelScene, "start \"Zovozer Izid\"\nframes 600\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
