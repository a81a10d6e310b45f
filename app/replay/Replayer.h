#pragma once
// Plays a recording back into a program: the same seed, mission and store to start from, then
// frame by frame the recorded events through the input door and the recorded frame time. After
// each frame that has a checkpoint it takes the state again and compares; at the first
// difference it stops and says at which second, on which object and in which field.
#include <string>

#include "app/Program.h"
#include "app/desktop/AdsOverlay.h"
#include "app/replay/InputSeam.h"
#include "app/replay/RecordingFile.h"

namespace app::replay {

// Options for a program that replays `recording` (its seed, a store in memory only).
ProgramOptions ReplayOptions(const Recording& recording, ProgramOptions base);

class Replayer {
public:
    Replayer(const Recording& recording, InputSeam& input);

    // Before program.Start(): the mission, and the store as the session found it.
    bool Prepare(Program& program, std::string* why);
    // Runs the next frame as the window did (see StepWindowGame); false once the recording
    // has ended or the state stopped matching.
    bool Step(Program& program);
    // The last Step ran a frame of the game (rather than standing still under an ad).
    bool gameRan() const { return gameRan_; }
    const desktop::AdsOverlay& ads() const { return ads_; }

    bool done() const { return next_ >= recording_.frames.size(); }
    bool mismatched() const { return !mismatch_.empty(); }
    // The lines that tell where it stopped matching.
    const std::string& mismatch() const { return mismatch_; }
    size_t frame() const { return next_; }
    double seconds() const { return seconds_; }  // of the session's real time replayed
    int checked() const { return checked_; }

private:
    void Compare(const Checkpoint& c, const engine::Store& store);

    const Recording& recording_;
    InputSeam& input_;
    desktop::AdsOverlay ads_;
    bool gameRan_ = false;
    size_t next_ = 0;
    size_t nextCheck_ = 0;
    double seconds_ = 0;
    int checked_ = 0;
    Snapshot recorded_;
    std::string mismatch_;
};

}  // namespace app::replay
