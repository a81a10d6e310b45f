#pragma once
// The desktop front end: the game in a window with sound, real time capped to the display's
// refresh, or, for --screenshot, a picture of the run after N frames (or after a scenario)
// rendered offscreen at 1280 x 720 with the game's fixed frame time, so that it comes out
// the same every time.
#include <ostream>

#include "app/CommandLine.h"

namespace app::desktop {

// Runs what it asks for; returns the exit code.
int RunDesktop(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app::desktop
