/*
 * Runs a recorded session through the game without a window and turns the outcome into text and an
 * exit code. RunHeadlessReplay loads the recording, builds a program from its header, lets the
 * Replayer prepare it before Start, then steps until Step returns false. LoadReplay refuses only a
 * file that yields no recording; other content or a cut-short file just prints a warning.
 */
#include "app/replay/ReplayRun.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace app::replay {

std::optional<Recording> LoadReplay(const CommandLine& line, std::ostream& out,
                                    std::ostream& err) {
    ReadResult read = ReadRecordingFile(line.replay);
    if (!read.recording) {
        err << "outpost: cannot replay " << read.error << "\n";
        return std::nullopt;
    }
    const uint64_t here = ContentHash(line.contentDir);
    if (read.recording->header.contentHash != here)
        out << fmt::format(
            "replay: warning: the session was recorded with other content (hash {:016x}; this "
            "content is {:016x}); the replay goes on and stops where the state differs\n",
            read.recording->header.contentHash, here);
    if (!read.recording->cutShort.empty())
        out << fmt::format("replay: warning: {}; replaying the {} whole frames it holds\n",
                           read.recording->cutShort, read.recording->frames.size());
    return read.recording;
}

// `shown` belongs to the caller and carries over between calls, so a mark is printed once. Two
// marks set in one frame both print, with the same time.
void ReportMarks(const Replayer& replayer, const InputSeam& input, int& shown, std::ostream& out) {
    for (; shown < input.marks(); ++shown)
        out << fmt::format("replay: mark {} at {:.2f} s\n", shown + 1, replayer.seconds());
}

int ReplayVerdict(const Replayer& replayer, const Recording& recording, std::ostream& out,
                  bool toTheEnd) {
    // Tested before the end of the recording, since the very last frame can mismatch too and
    // done() is then already true.
    if (replayer.mismatched()) {
        out << replayer.mismatch()
            << "replay: where the game changed on purpose, scripts/record-replays records the "
               "committed sessions again\n"
            << std::flush;
        return 1;
    }
    // Step also returns false when the program ended by itself, so stopping without a mismatch
    // does not yet mean that the recording was played out.
    if (toTheEnd && !replayer.done()) {
        out << fmt::format("replay: the game ended at frame {}, and the recording goes on to {}\n",
                           replayer.frame(), recording.frames.size())
            << std::flush;
        return 1;
    }
    out << fmt::format("replay: matched: {} of {} frames, {:.2f} s, {} checkpoints\n",
                       replayer.frame(), recording.frames.size(), replayer.seconds(),
                       replayer.checked())
        << std::flush;
    return 0;
}

int RunHeadlessReplay(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::optional<Recording> recording = LoadReplay(line, out, err);
    if (!recording) return 2;
    // The verdict is the output; the game's own log lines would bury it.
    engine::LogSink::Get().SetEcho(false);
    Program program(ReplayOptions(*recording, line.Options()));
    InputSeam input;
    input.SetLive(false);
    Replayer replayer(*recording, input);
    std::string why;
    if (!replayer.Prepare(program, &why)) {
        err << "outpost: cannot replay " << line.replay << ": " << why << "\n";
        return 2;
    }
    if (!program.Start()) return 2;
    int marks = 0;
    while (replayer.Step(program)) ReportMarks(replayer, input, marks, out);
    // The Step that finds a mismatch plays its frame and then returns false, so the loop body
    // never sees the marks of that frame.
    ReportMarks(replayer, input, marks, out);
    return ReplayVerdict(replayer, *recording, out);
}

}  // namespace app::replay
