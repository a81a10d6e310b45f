#pragma once
// `outpost --headless --replay FILE`, and what the window's replays share with it: reading the
// recording (a clear message and exit code 2 for one that cannot be replayed, a warning for one
// made on other content or cut short), and the verdict: exit 0 when every checkpoint matched,
// 1 with the second, object and field at the first that did not.
#include <memory>
#include <optional>
#include <ostream>

#include "app/CommandLine.h"
#include "app/replay/Replayer.h"

namespace app::replay {

std::optional<Recording> LoadReplay(const CommandLine& line, std::ostream& out,
                                    std::ostream& err);
// Prints each newly replayed mark ("mark 1 at 12.34 s").
void ReportMarks(const Replayer& replayer, const InputSeam& input, int& shown, std::ostream& out);
// `toTheEnd`: the replay was to run the whole recording (not only up to a moment of it).
int ReplayVerdict(const Replayer& replayer, const Recording& recording, std::ostream& out,
                  bool toTheEnd = true);
int RunHeadlessReplay(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app::replay
