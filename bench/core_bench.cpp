// Frame costs of the engine core: per-frame hooks, routines and delayed calls.
//
// Targets: 10,000 behaviours with an empty Update cost at most 0.2 ms a frame; 10,000 routines
// waiting on Wait, or 10,000 delayed calls, none of them due, cost nothing beyond the empty
// frame (compare each with its /0 run).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNever = 1e9f;  // seconds; far past any benchmark run

struct Idle : Behaviour {
    ENGINE_TYPE(Idle);
    void Update() override {}
};
void Idle::Describe(TypeInfo<Idle>&) {}

// No per-frame hooks: it only owns routines and delayed calls.
struct Sleeper : Behaviour {
    ENGINE_TYPE(Sleeper);
    int fired = 0;
    void Fire() { ++fired; }
    Routine Nap(float seconds) {
        while (true) co_await Wait(seconds);
    }
    Routine EveryFrame() {
        while (true) co_await NextFrame();
    }
};
void Sleeper::Describe(TypeInfo<Sleeper>& t) {
    t.base<Behaviour>().op("Fire", &Sleeper::Fire);
}

// A started run with no scene content, warmed up so that Starts and first-frame growth are
// out of the measured frames.
struct Run {
    Engine engine;
    Run() {
        LogSink::Get().SetEcho(false);
        engine.StartRun(1);
    }
    template <typename T>
    std::vector<T*> Spawn(int64_t count) {
        std::vector<T*> out;
        for (int64_t i = 0; i < count; ++i)
            out.push_back(GameObject::Create("o")->AddComponent<T>());
        return out;
    }
    void WarmUp() {
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    }
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    Run run;
    run.Spawn<Idle>(state.range(0));
    run.WarmUp();
    for (auto _ : state) run.engine.Frame(kFrame);
    state.counters["behaviours"] = double(state.range(0));
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Run run;
    for (Sleeper* s : run.Spawn<Sleeper>(state.range(0))) s->StartRoutine(s->Nap(kNever));
    run.WarmUp();
    for (auto _ : state) run.engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPendingDelayedCalls(benchmark::State& state) {
    Run run;
    for (Sleeper* s : run.Spawn<Sleeper>(state.range(0))) s->Invoke("Fire", kNever);
    run.WarmUp();
    for (auto _ : state) run.engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWithPendingDelayedCalls)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 routines resume every frame, through the next-frame list or through the timer heap;
// the rate is per resume, frame overhead included.
void BM_RoutineResume(benchmark::State& state) {
    constexpr int kRoutines = 1000;
    Run run;
    for (Sleeper* s : run.Spawn<Sleeper>(kRoutines))
        s->StartRoutine(state.range(0) ? s->Nap(0) : s->EveryFrame());
    run.WarmUp();
    for (auto _ : state) run.engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.SetLabel(state.range(0) ? "Wait(0)" : "NextFrame");
}
BENCHMARK(BM_RoutineResume)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 1,000 delayed calls scheduled by name and fired in the next frame; per call.
void BM_DelayedCallScheduleAndFire(benchmark::State& state) {
    constexpr int kCalls = 1000;
    Run run;
    Sleeper* s = run.Spawn<Sleeper>(1).front();
    run.WarmUp();
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) s->Invoke("Fire", 0);
        run.engine.Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
    if (s->fired != int(state.iterations()) * kCalls) state.SkipWithError("calls went missing");
}
BENCHMARK(BM_DelayedCallScheduleAndFire)->Unit(benchmark::kMicrosecond);

}  // namespace
