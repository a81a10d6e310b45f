// Recording a session, on top of the game:
//   RecordingFrame   ten minutes of mission 3 in the desert at 60 frames a second (36,000
//                    frames), fought as in MissionFrame, by a player whose hands move as a
//                    player's do: the mouse looks every frame, the move keys change about
//                    twice a second, the trigger is pulled for a second every three, a reload
//                    now and then. Measured is the thread's CPU time of the recording alone:
//                    the input door passing on and recording those events, the frame record,
//                    and the checkpoint with its state snapshot every second of game time; the
//                    game's own frame is not counted. Target ≤ 20 µs per frame.
//                    `MB_per_10min`: what those ten minutes take in the recording. Target ≤ 1 MB.
//                    Checked: the game ran in every frame (time scale 1, the player alive) and
//                    a checkpoint came every second.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>

#include "app/replay/InputSeam.h"
#include "app/replay/SessionRecorder.h"
#include "bench/BenchMission.h"
#include "engine/core/Time.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/WeaponBehavior.h"

namespace {

using app::replay::InputSeam;

double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What the window hands the door in one frame of a player at the keys and the mouse.
void PlayerHands(InputSeam& input, int frame) {
    input.Axis("Mouse X", 0.4f * std::sin(float(frame) * 0.05f));
    input.Axis("Mouse Y", 0.1f * std::sin(float(frame) * 0.013f));
    const bool forward = frame % 60 < 40, left = frame % 240 < 60, right = frame % 240 >= 180;
    input.Key("W", forward);
    input.Button("Forward", forward);
    input.Key("A", left);
    input.Button("Left", left);
    input.Key("D", right);
    input.Button("Right", right);
    const bool fire = frame % 180 < 60;
    input.Key("Mouse0", fire);
    input.Button("Fire", fire);
    const bool reload = frame % 600 == 300;
    input.Key("R", reload);
    input.Button("Reload", reload);
}

void RecordingFrame(benchmark::State& state) {
    auto program = bench::StartMission(0, 3, "outpost-bench-recording");
    if (!program) return state.SkipWithError("the level did not start");
    bench::KeepMissionGoing(*program);
    InputSeam input;
    app::replay::SessionRecorder recorder;
    recorder.BeginInMemory(
        app::replay::HeaderFor(program->options(), app::MissionChoice{0, 3, 0}, program->store()));
    input.SetListener([&](const app::replay::InputEvent& e) { recorder.Event(e); });
    size_t bytes = recorder.TakePending().size();
    const float dt = app::replay::GridFrameTime(1.0 / 60);
    int frame = 0, stood = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        PlayerHands(input, frame);
        const double t1 = ThreadSeconds();
        program->SetFrameTime(dt);
        program->Frame();
        const double t2 = ThreadSeconds();
        recorder.EndFrame(dt, program->engine(), program->store());
        bytes += recorder.TakePending().size();
        const double t3 = ThreadSeconds();
        state.SetIterationTime((t1 - t0) + (t3 - t2));
        game::FPSPlayer* player = game::FPSPlayer::Instan.get();
        if (engine::Time::timeScale != 1 || !player || player->hitPoints <= 0) ++stood;
        if (++frame % 256 == 0)
            if (auto* gun = game::WeaponBehavior::Instanc.get()) gun->ammo = 1000;
    }
    recorder.End();
    bytes += recorder.TakePending().size();
    const double seconds = frame * double(dt);
    if (stood) return state.SkipWithError("the game stood still or the player died");
    if (recorder.checkpoints() < int(seconds))
        return state.SkipWithError("a second of game time went by without its checkpoint");
    state.counters["MB_per_10min"] = double(bytes) / seconds * 600 / 1e6;
    state.counters["seconds_played"] = seconds;
}
BENCHMARK(RecordingFrame)->UseManualTime()->Iterations(36000)->Unit(benchmark::kMicrosecond);

}  // namespace
