#pragma once
// Recorded sessions on the screen: `outpost --replay FILE` plays one back in the window at the
// pace it was played (the pictures the player took with F12 are taken again), and
// `outpost --replay FILE --screenshot OUT [--at SECONDS]` draws the frame at that moment of the
// session (the last one without --at) offscreen. Both compare the state as the headless replay
// does and end with its verdict.
#include <ostream>

#include "app/CommandLine.h"

namespace app::desktop {

int WatchReplay(const CommandLine& line, std::ostream& out, std::ostream& err);
int ReplayPicture(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app::desktop
