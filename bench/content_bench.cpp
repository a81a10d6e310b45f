// Loading a 2,000-object scene file: target 40 ms for the whole load (read, parse, build,
// resolve). The parse alone is measured too, to show where the time goes.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Binding.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Covers the plain field kinds: float, int, bool and vector. Stop is empty because it serves as
// the target that the links' onHit names.
struct BenchMover : Behaviour {
    ENGINE_TYPE(BenchMover);
    float speed = 0;
    int lane = 0;
    bool looping = false;
    Vector3 heading{0, 0, 0};
    void Stop() {}
};
// These names are the keys that ChildJson writes, so the two must change together.
void BenchMover::Describe(TypeInfo<BenchMover>& t) {
    t.base<Behaviour>()
        .field("speed", &BenchMover::speed)
        .field("lane", &BenchMover::lane)
        .field("looping", &BenchMover::looping)
        .field("heading", &BenchMover::heading)
        .op("Stop", &BenchMover::Stop);
}

struct BenchLabel : Behaviour {
    ENGINE_TYPE(BenchLabel);
    std::string text;
    Color color;
    std::vector<int> steps;
};
void BenchLabel::Describe(TypeInfo<BenchLabel>& t) {
    t.base<Behaviour>()
        .field("text", &BenchLabel::text)
        .field("color", &BenchLabel::color)
        .field("steps", &BenchLabel::steps);
}

// Holds what has to be resolved by path: an object, a component on an object, and a call on one.
struct BenchLink : Behaviour {
    ENGINE_TYPE(BenchLink);
    Ref<GameObject> next;
    Ref<BenchMover> mover;
    Binding onHit;
};
void BenchLink::Describe(TypeInfo<BenchLink>& t) {
    t.base<Behaviour>()
        .field("next", &BenchLink::next)
        .field("mover", &BenchLink::mover)
        .field("onHit", &BenchLink::onHit);
}

constexpr int kGroups = 100;
constexpr int kPerGroup = 19;  // 100 roots + 1,900 children = 2,000 objects

// Indices past the last child wrap round: 40 gives Group2/Obj2, and 1900 gives Group0/Obj0 again.
// The index must not be negative.
std::string ObjectPath(int i) {
    i %= kGroups * kPerGroup;
    int group = i / kPerGroup, child = i % kPerGroup;
    return fmt::format("Group{}/Obj{}", group, child);
}

std::string ChildJson(int group, int child) {
    // Child 3 of group 2 has index 41. Its next is 41 * 7 + 3 = 290, or Group15/Obj5, and its
    // mover is 41 * 13 + 5 = 538, or Group28/Obj6. Each child carries a BenchMover, so whichever
    // one is picked, the mover and onHit references have a target.
    int i = group * kPerGroup + child;
    // References reach forward and back across groups.
    std::string next = ObjectPath(i * 7 + 3), mover = ObjectPath(i * 13 + 5);
    // Doubled braces come out as single ones. Index 41 gets speed 1.5 and lane 1, and the mover
    // path is used twice, for the reference and for the call.
    return fmt::format(
        R"(        {{"name": "Obj{}", "position": [{}, 0, {}], "components": [
          {{"type": "BenchMover", "speed": {}.5, "lane": {}, "looping": true,
           "heading": [0, 1, 0]}},
          {{"type": "BenchLabel", "text": "label {}", "color": "#80FF20", "steps": [1, 2, 3]}},
          {{"type": "BenchLink", "next": "{}", "mover": "{}",
           "onHit": {{"object": "{}", "call": "BenchMover.Stop"}}}}
        ]}})",
        child, child, group, i % 10, i % 4, i, next, mover, mover);
}

// Written on the first call and shared by both benchmarks in this process.
const std::filesystem::path& SceneFile() {
    static const std::filesystem::path file = [] {
        std::string text = "// generated: a 2,000-object scene\n{\"objects\": [\n";
        for (int g = 0; g < kGroups; ++g) {
            text += fmt::format("  {{\"name\": \"Group{}\", \"children\": [\n", g);
            for (int c = 0; c < kPerGroup; ++c)
                text += ChildJson(g, c) + (c + 1 < kPerGroup ? ",\n" : "\n");
            // The last group, like the last child within a group, goes without a comma, as JSON
            // requires.
            text += g + 1 < kGroups ? "  ]},\n" : "  ]}\n";
        }
        text += "]}\n";
        auto path = std::filesystem::temp_directory_path() / "outpost_content_bench.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone reads it.
        std::ofstream(path) << text;
        return path;
    }();
    return file;
}

void ContentLoadScene2000(benchmark::State& state) {
    LogSink::Get().SetEcho(false);
    // The results go unused; the calls touch the types before the load, where the scene names them
    // only as text.
    TypeOf<BenchMover>();
    TypeOf<BenchLabel>();
    TypeOf<BenchLink>();
    const auto& file = SceneFile();
    for (auto _ : state) {
        state.PauseTiming();
        // A new engine for each pass means the load starts from an empty scene. Building it and
        // tearing it down stay outside the measure.
        auto engine = std::make_unique<Engine>();
        engine->StartRun(1);
        // Cleared before the load, so that the first line reported on failure comes from this pass
        // and not from an earlier one.
        LogSink::Get().Clear();
        state.ResumeTiming();
        int errors = content::LoadSceneFile(file, engine->activeScene());
        state.PauseTiming();
        if (errors != 0) state.SkipWithError(LogSink::Get().Lines().front().c_str());
        engine.reset();
        state.ResumeTiming();
    }
    // Each group counts its root as well: 100 * (19 + 1) = 2,000.
    state.counters["objects"] = kGroups * (kPerGroup + 1);
}
BENCHMARK(ContentLoadScene2000)->Unit(benchmark::kMillisecond);

void ContentParseScene2000(benchmark::State& state) {
    const auto& file = SceneFile();
    for (auto _ : state) {
        content::Errors errors;
        // Keeps the compiler from dropping a parse whose result nobody uses. The path is passed
        // in, so reading the file is part of the figure.
        benchmark::DoNotOptimize(content::ParseFile(file, errors));
    }
}
BENCHMARK(ContentParseScene2000)->Unit(benchmark::kMillisecond);

}  // namespace
