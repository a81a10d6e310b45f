/*
 * Starts child programs and waits for them with a time limit. Spawn launches a program directly,
 * without a shell, with its output sent to a file; WaitFor polls for its end, and RunProgram joins
 * the two for a whole run of the game.
 */
#include "PlayWindow.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktoptest {

using namespace std::chrono_literals;

bool Installed(const std::string& tool) {
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& output, int extraFd) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all = env;
    // The caller's entries come before the inherited ones, since glibc's getenv returns the first
    // match for a name.
    for (char** e = environ; *e; ++e) all.emplace_back(*e);
    // Pointers are taken only once the list is complete, because growing it could move the
    // strings.
    for (const std::string& e : all) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so stderr joins stdout after that has been opened on
    // the file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&files, extraFd, 3);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        // WNOHANG keeps the call from blocking past the limit. A child that is still running then
        // is not killed here, and -1 also stands for one ended by a signal.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

int RunProgram(const std::filesystem::path& dataDir, const std::string& arguments,
               const std::string& output, std::chrono::milliseconds limit) {
    std::vector<std::string> args = {OUTPOST_BINARY, "--data-dir", dataDir.string()};
    std::istringstream words(arguments);
    // Splits on whitespace only: quotes have no effect, so no single argument can contain a space.
    for (std::string w; words >> w;) args.push_back(w);
    pid_t pid = Spawn(args, {"ASAN_OPTIONS=detect_leaks=0"}, output);
    return pid > 0 ? WaitFor(pid, limit) : -1;
}

}  // namespace desktoptest
