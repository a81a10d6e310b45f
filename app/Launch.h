#pragma once
// Picks the front end the command line asks for and runs it; returns the exit code.
#include <ostream>

#include "app/CommandLine.h"

namespace app {

int Launch(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app
