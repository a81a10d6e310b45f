#pragma once
// The real program run as a fresh process and measured by itself: the wall time from the
// launch to its exit, start-up included, and its peak resident memory, read from the kernel at
// the moment it exits. That peak is the high-water mark of the program's own address space;
// the child's ru_maxrss would not do, since Linux carries the launching benchmark's high-water
// mark over into a forked child.
#include <string>
#include <vector>

namespace bench {

struct Launch {
    std::vector<std::string> args;  // args[0]: the program
    std::vector<std::string> env;   // NAME=VALUE entries added to this process's environment
    // When > 0: the program is asked to quit (SIGTERM, as a window's close) after this long.
    double quitAfterSeconds = 0;
    // Run on a helper thread while the program runs, before the quit request (the desktop
    // bench clicks through a panel with it).
    void (*whileRunning)() = nullptr;
};

struct Launched {
    bool exited = false;  // ended by itself or by the quit request, not by a crash
    int exitCode = -1;
    double seconds = 0;  // wall time, launch to exit
    double peakMB = -1;  // VmHWM at the exit
    std::string output;  // standard output and error together
};

Launched Run(const Launch& launch);

// The program under measure, built beside this benchmark.
inline const char* Outpost() {
    return OUTPOST_BINARY;
}

}  // namespace bench
