#pragma once
// The display the desktop benchmarks draw on: an Xvfb server of the benchmark's own, started
// at the first need and ended when the benchmark exits, with Mesa's software OpenGL
// (LIBGL_ALWAYS_SOFTWARE=1), so that the figures come from the same kind of screen on every
// machine. Where Xvfb is not installed, the session's own display; OUTPOST_BENCH_DISPLAY names
// another. The settings go into this process's environment, so that the programs it launches
// (its own children included) draw there too.
#include <string>

namespace bench {

// False, with `why`, when there is no display to draw on.
bool EnsureDisplay(std::string* why);

}  // namespace bench
