#include "bench/Launch.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Must run while the process still has its memory. A line of "VmHWM: 204800 kB" gives 200, as stod
// skips the blanks and stops at the unit; -1 means no such line was found.
double PeakMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
    return -1;
}

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> all = extra;
    // Keeping the equals sign in the name stops PATH= from matching PATHS=.
    auto name = [](const std::string& e) { return e.substr(0, e.find('=') + 1); };
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || name(x) == name(*e);
        if (!replaced) all.emplace_back(*e);
    }
    return all;
}

// The pointers lead into the strings' own buffers, so the strings must outlive them unchanged. The
// closing null is what execve needs to find the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Asks the program to quit at the deadline unless it ended before.
class QuitTimer {
public:
    QuitTimer(const Launch& launch, pid_t pid) {
        if (launch.quitAfterSeconds <= 0 && !launch.whileRunning) return;
        thread_ = std::thread([this, &launch, pid] {
            // Set before the caller's function runs, so its time counts: with 10 s allowed and 3 s
            // spent there, 7 s remain.
            const auto deadline =
                Clock::now() + std::chrono::duration<double>(launch.quitAfterSeconds);
            if (launch.whileRunning) launch.whileRunning();
            std::unique_lock lock(mutex_);
            if (launch.quitAfterSeconds > 0 &&
                !wake_.wait_until(lock, deadline, [this] { return ended_; }))
                kill(pid, SIGTERM);
        });
    }
    // Before the child is reaped, so that the signal never reaches a reused process id.
    void Ended() {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        wake_.notify_all();
        // This also waits for the caller's function to return. After the first join the thread is
        // no longer joinable, so the destructor's second call is harmless.
        if (thread_.joinable()) thread_.join();
    }
    ~QuitTimer() { Ended(); }

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ended_ = false;
};

}  // namespace

Launched Run(const Launch& launch) {
    Launched result;
    char outPath[] = "/tmp/outpost-bench-run-XXXXXX";
    const int out = mkstemp(outPath);
    if (out < 0) return result;
    std::vector<std::string> args = launch.args, env = Environment(launch.env);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);

    const auto start = Clock::now();
    // vfork, not fork: a fork copies this benchmark's page tables, large after the in-process
    // runs, and the copy-on-write faults that follow land in the time measured (about 25 ms a
    // launch, a third of a short mission's process). The child only redirects, asks to be
    // traced and execs, all system calls that touch none of the memory it shares with us.
    const pid_t pid = vfork();
    if (pid == 0) {
        dup2(out, 1);
        dup2(out, 2);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out);
    int status = 0;
    // The child stops once, at its exec, for the tracing to be set up.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        ptrace(PTRACE_SETOPTIONS, pid, nullptr,
               PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        QuitTimer timer(launch, pid);
        while (waitpid(pid, &status, __WALL) == pid && WIFSTOPPED(status)) {
            int deliver = WSTOPSIG(status);
            if (deliver == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
                // Stopped on its way out, its memory still mapped: the moment to read it.
                result.peakMB = PeakMegabytes(pid);
                timer.Ended();
                deliver = 0;
            }
            // `outpost` hands window runs on to the desktop program by exec: not a signal.
            if (deliver == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXEC) deliver = 0;
            ptrace(PTRACE_CONT, pid, nullptr, deliver);
        }
        result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        result.exited = WIFEXITED(status);
        result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(outPath);
    result.output.assign(std::istreambuf_iterator<char>(in), {});
    unlink(outPath);
    return result;
}

}  // namespace bench
