#pragma once
// The soak: the bot plays mission after mission in one process, going on through the game's
// own result buttons (Next after a win, Restart after a failure, the menu's Play after the
// tenth mission), so that whatever a long session leaks shows as resident memory growing.
#include <ostream>

#include "app/Program.h"

namespace app {

struct SoakResult {
    int won = 0, failed = 0;
    bool grew = false;   // memory grew past the bound after the first 100 missions
    bool stuck = false;  // a mission did not end, or a button to go on was not there
};

// Plays `missions` missions from mission 1 of the desert, printing the resident memory every
// 100 of them. Memory may grow by at most 5 % from what it was after mission 100.
SoakResult Soak(const ProgramOptions& options, int missions, std::ostream& out);

// Resident memory of this process, in bytes; 0 when it cannot be read.
long ResidentBytes();

}  // namespace app
