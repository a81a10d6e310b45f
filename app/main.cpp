// The program as it starts: the headless runs (scenarios, the bot, plain frames) run here;
// a window, a picture or a replay is handed whole to the desktop program built beside it
// (window_main.cpp), which alone links the window's, graphics' and sound's libraries. A
// headless run so never loads those sixty-odd libraries, the better part of its start-up.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Launch.h"

namespace {

constexpr const char* kDesktopProgram = "outpost_window";

// Replaces this process with the desktop program, same arguments; returns only on failure.
int RunDesktopProgram(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path program = self.parent_path() / kDesktopProgram;
    if (!ec) execv(program.c_str(), argv);
    std::cerr << "outpost: cannot start the desktop program " << program.string() << ": "
              << (ec ? ec.message() : std::strerror(errno)) << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    if (parsed.line.Desktop()) return RunDesktopProgram(argv);
    return app::Launch(parsed.line, std::cout, std::cerr);
}
