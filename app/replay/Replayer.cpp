/*
 * Drives a program through recorded frames and checks its state on the way. Prepare sets the start
 * state, then each Step applies one frame's events, runs the game with the recorded time and
 * compares the checkpoints taken after that frame. Compare rebuilds the recorded state from
 * deltas, so checkpoints must be applied in order with none skipped.
 */
#include "app/replay/Replayer.h"

#include <fmt/format.h>

#include "app/desktop/WindowStep.h"
#include "engine/store/Store.h"

namespace app::replay {

namespace {
constexpr size_t kShownDifferences = 5;
}

ProgramOptions ReplayOptions(const Recording& recording, ProgramOptions base) {
    base.seed = recording.header.seed;
    base.adFill = recording.header.adFill;
    base.adError = recording.header.adError;
    // Prepare empties the program's store and fills it from the recording, so the replay works on
    // one held in memory.
    base.memoryStore = true;
    return base;
}

Replayer::Replayer(const Recording& recording, InputSeam& input)
    : recording_(recording), input_(input) {}

bool Replayer::Prepare(Program& program, std::string* why) {
    const RecordingHeader& h = recording_.header;
    program.SetSeed(h.seed);
    if (h.mission && !program.ChooseMission(*h.mission, why)) return false;
    engine::Store& store = program.store();
    store.DeleteAll();
    for (const auto& [key, value] : h.store)
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    store.SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(key, v);
                else
                    store.SetString(key, v);
            },
            value);
    return true;
}

bool Replayer::Step(Program& program) {
    if (done() || mismatched() || program.ended()) return false;
    const RecordedFrame& f = recording_.frames[next_];
    for (const InputEvent& e : f.events) input_.Apply(e);
    gameRan_ = desktop::StepWindowGame(program, ads_, f.dt);
    // Counts real time, so it also grows for a frame in which the game stood still under an ad.
    seconds_ += f.dt;
    while (nextCheck_ < recording_.checkpoints.size() &&
           recording_.checkpoints[nextCheck_].frame == next_)
        Compare(recording_.checkpoints[nextCheck_++], program.store());
    ++next_;
    return !mismatched();
}

void Replayer::Compare(const Checkpoint& c, const engine::Store& store) {
    // Applied even when the hash turns out to match, because the next delta builds on this state.
    ApplyDelta(recorded_, c.delta);
    const Snapshot now = TakeSnapshot(store);
    ++checked_;
    const uint64_t hash = HashOf(now);
    if (hash == c.hash) return;
    // `next_` is still the index of the frame just run; index 59 is reported as frame 60.
    std::string text = fmt::format(
        "replay: the state differs at second {} of game time (frame {}, {:.2f} s into the "
        "session): state hash {:016x} recorded, {:016x} replayed\n",
        c.second, next_ + 1, seconds_, c.hash, hash);
    const std::vector<Difference> diffs = Differences(recorded_, now, kShownDifferences);
    for (const Difference& d : diffs)
        text += fmt::format("replay:   {} {}: {} recorded, {} replayed\n", d.object, d.field,
                            d.recorded, d.replayed);
    if (diffs.empty())
        text += "replay:   (every entry the recording holds matches; its hash does not)\n";
    // A text that is not empty is what mismatched() tests, and it makes later Steps return false.
    mismatch_ = text;
}

}  // namespace app::replay
