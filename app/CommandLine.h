#pragma once
// The command line: what was asked for, checked. Bad or unknown options, non-numbers and
// out-of-range values print the usage and end the program with exit code 2.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/Program.h"

namespace app {

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    std::string scenario;
    std::string screenshot;
    std::optional<int> env, mission, gun;
    std::optional<int> frames;
    std::optional<int64_t> seed;
    std::string replay;         // a recording to play back
    std::optional<double> at;   // with --replay and --screenshot: seconds into the session
    std::string dataDir;
    float adFill = 1.0f;     // --ad-fill
    std::string adError;     // --ad-error
    std::string contentDir;  // --content, else $OUTPOST_CONTENT, else the repository's content/

    // Set when any of --env, --mission, --gun is given; the others take their first values.
    std::optional<MissionChoice> Mission() const;
    ProgramOptions Options() const;
    // Whether the run is a window or a picture: the desktop front end's.
    bool Windowed() const;
    // Whether the run needs the desktop's code: a window, a picture, or a replay (which plays
    // through the window's input door and overlays, headless or not).
    bool Desktop() const { return Windowed() || !replay.empty(); }
};

struct ParsedCommandLine {
    CommandLine line;
    int exitCode = -1;  // 0 or more: end now with it (the usage or an error was printed)
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

// For a combination the parser alone can't refuse: the message and the usage, exit code 2.
int UsageError(const std::string& message, std::ostream& err);

}  // namespace app
