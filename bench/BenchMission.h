#pragma once
// A mission of the real game for the in-process benchmarks, and the checks that keep a
// benchmark honest about it: the game must be running in every measured frame (time scale 1,
// the player alive), or the benchmark reports an error instead of a figure.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/Program.h"

namespace bench {

// The level scene built for `mission` (1..10) of `env` (0 desert, 1 snow) with the first gun,
// its progress in a fresh folder of its own named `name`; the run has started, no frame ran.
std::unique_ptr<app::Program> StartMission(int env, int mission, const char* name);

// Keeps the mission going for as long as a benchmark wants: a countdown and a kill target out
// of reach, and a player whom the soldiers' hits hurt without killing. Before the first frame,
// which reads the countdown and the target.
void KeepMissionGoing(app::Program& program);

// Takes the start as a player does: past mission 1's cut scene and the objective panel, which
// hold the soldiers, the clock and the controls until OK, and into the first frame of play.
void TakeControl(app::Program& program);

// Runs the benchmark's frames of `program`, with `untimed` done outside the measure every 256
// frames (refilling ammunition, say). Then reports the frames in which the game stood still
// (time scale not 1) or, when `playerPlays`, the player was dead, as an error; true when there
// were none.
bool MeasureFrames(benchmark::State& state, app::Program& program, bool playerPlays,
                   const std::function<void()>& untimed = {});

}  // namespace bench
