// The desktop program: the window, pictures and replays, and every headless run as well.
// `outpost` hands it the runs that need the desktop's code (main.cpp).
#include <iostream>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "app/desktop/DesktopApp.h"
#include "app/replay/ReplayRun.h"

int main(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    // The window and pictures need a display; everything else runs headless without one.
    if (parsed.line.Windowed())
        return app::desktop::RunDesktop(parsed.line, std::cout, std::cerr);
    if (!parsed.line.replay.empty())
        return app::replay::RunHeadlessReplay(parsed.line, std::cout, std::cerr);
    return app::Launch(parsed.line, std::cout, std::cerr);
}
