/*
 * Picks one display for the whole process and puts it into the environment. The choice is made on
 * the first call and kept. When it falls to Xvfb, a child server is forked, its display number is
 * read back through a pipe, and its process id is kept for the exit handler that stops it.
 */
#include "bench/Display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench {

namespace {

pid_t xvfb = -1;

// Waiting after the signal reaps the server, and resetting the id makes a second call do nothing.
void StopXvfb() {
    if (xvfb <= 0) return;
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    xvfb = -1;
}

// A new server on a free display number, which it writes to the pipe once it takes clients.
std::string StartXvfb() {
    int ready[2];
    if (pipe(ready) != 0) return "";
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        close(ready[0]);
        // The pipe's descriptor stays open across the exec, so its number can be passed as an
        // argument.
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this end still open here, the read below would wait forever if the server died without
    // writing a number.
    close(ready[1]);
    std::string number;
    char c = 0;
    while (pid > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (pid <= 0) return "";
    if (number.empty()) {  // it ended without a display
        waitpid(pid, nullptr, 0);
        return "";
    }
    xvfb = pid;
    std::atexit(StopXvfb);
    return ":" + number;
}

bool Installed(const char* tool) {
    const std::string check = std::string("command -v ") + tool + " > /dev/null 2>&1";
    return std::system(check.c_str()) == 0;
}

}  // namespace

bool EnsureDisplay(std::string* why) {
    static const std::string display = [] {
        if (const char* chosen = std::getenv("OUTPOST_BENCH_DISPLAY")) return std::string(chosen);
        if (Installed("Xvfb")) return StartXvfb();
        const char* own = std::getenv("DISPLAY");
        return std::string(own ? own : "");
    }();
    if (display.empty()) {
        *why = "no display: Xvfb did not start and DISPLAY is not set";
        return false;
    }
    // A child that calls this function finds the name set and shares the display instead of
    // starting a server.
    setenv("OUTPOST_BENCH_DISPLAY", display.c_str(), 1);  // the benchmark's own children
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return true;
}

}  // namespace bench
