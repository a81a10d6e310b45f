// The saved progress store: reads come from memory (target: well under 1 us), writes are
// durable against a killed process when they return (target: 50 us median, 1 ms at p99.9).
// The file lives under the temp directory ($TMPDIR), which should be on the disk the game
// would use, not a RAM disk.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 200;
// Writes between checkpoints, standing in for the quiet moments (scene loads) the engine
// checkpoints at.
constexpr int kWritesPerCheckpoint = 1000;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = fs::temp_directory_path() / "outpost-store-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "prefs.db"; }

private:
    fs::path path_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(fmt::format("key{}", i));
    return keys;
}

// A store on a file the size of a real save: a couple of hundred keys of every type.
struct BenchStore {
    explicit BenchStore(benchmark::State& state) {
        if (!store.Open(dir.File())) state.SkipWithError("cannot open the store");
        for (int i = 0; i < kKeys; ++i) {
            switch (i % 3) {
                case 0:
                    store.SetInt(keys[i], i);
                    break;
                case 1:
                    store.SetFloat(keys[i], static_cast<float>(i) * 0.5f);
                    break;
                default:
                    store.SetString(keys[i], fmt::format("value {}", i));
            }
        }
        store.Checkpoint();
    }

    BenchDir dir;
    engine::Store store;
    const std::vector<std::string> keys = Keys();
};

template <typename Read>
void StoreRead(benchmark::State& state, Read read) {
    BenchStore bench(state);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(bench.store, bench.keys[i]));
        i = (i + 1) % bench.keys.size();
    }
}

BENCHMARK_CAPTURE(StoreRead, GetInt,
                  [](const engine::Store& s, const std::string& key) { return s.GetInt(key); });
BENCHMARK_CAPTURE(StoreRead, GetString,
                  [](const engine::Store& s, const std::string& key) { return s.GetString(key); });
BENCHMARK_CAPTURE(StoreRead, HasKey,
                  [](const engine::Store& s, const std::string& key) { return s.HasKey(key); });

double Percentile(std::vector<double>& sorted, double fraction) {
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// Each write is timed on its own so that the tail shows; the checkpoints are left out of the
// timing as they run at other moments in the game.
template <typename Write>
void StoreDurableWrite(benchmark::State& state, Write write) {
    BenchStore bench(state);

    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        write(bench.store, bench.keys[static_cast<size_t>(i % kKeys)], i);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        if (++i % kWritesPerCheckpoint == 0) bench.store.Checkpoint();
    }
    if (engine::LogSink::Get().Contains("cannot write")) state.SkipWithError("a write failed");
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["p99.9_us"] = Percentile(micros, 0.999);
    state.counters["max_us"] = micros.back();
}

BENCHMARK_CAPTURE(StoreDurableWrite, SetInt,
                  [](engine::Store& s, const std::string& key, int i) { s.SetInt(key, i); })
    ->UseManualTime()
    ->Iterations(100000);
BENCHMARK_CAPTURE(StoreDurableWrite, SetString,
                  [](engine::Store& s, const std::string& key, int i) {
                      s.SetString(key, fmt::format("player {}", i));
                  })
    ->UseManualTime()
    ->Iterations(100000);

// What a scene load pays to fold the writes since the last one into the file.
void StoreCheckpoint(benchmark::State& state) {
    BenchStore bench(state);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i) bench.store.SetInt(bench.keys[i % kKeys], i);
        state.ResumeTiming();
        bench.store.Checkpoint();
    }
}
BENCHMARK(StoreCheckpoint)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
