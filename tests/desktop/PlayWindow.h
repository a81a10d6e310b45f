#pragma once
// A person at the window, for the play tests: the real program on an X server of its own,
// driven by real X input (xdotool's key presses and clicks, through SDL) and looked at through
// the F12 screenshots the player can take.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Picture.h"

namespace desktoptest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Installed(const std::string& tool);
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& output, int extraFd = -1);
// Waits up to `limit` for the child to end; its exit status, or -1.
int WaitFor(pid_t pid, std::chrono::milliseconds limit);
// Runs the program to its end with `arguments` (headless runs); its exit status, or -1.
int RunProgram(const std::filesystem::path& dataDir, const std::string& arguments,
               const std::string& output, std::chrono::milliseconds limit);

// An X server for this test alone, so that no key press reaches anybody else's window.
class PrivateDisplay {
public:
    bool Start(const fs::path& dir) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                     {}, (dir / "xvfb.log").string(), fds[1]);
        close(fds[1]);
        // The server writes its display number once it takes clients.
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
        return !name_.empty();
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitFor(pid_, 5s);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

class Window {
public:
    Window(const std::string& display, fs::path dir) : display_(display), dir_(std::move(dir)) {}
    const fs::path& dir() const { return dir_; }
    ~Window() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            WaitFor(pid_, 5s);
        }
    }

    bool Open(const std::string& arguments) {
        std::vector<std::string> args = {OUTPOST_BINARY, "--data-dir", (dir_ / "data").string()};
        std::istringstream words(arguments);
        for (std::string w; words >> w;) args.push_back(w);
        // Mesa's software driver leaves a few allocations behind at exit; they are not the
        // game's.
        pid_ = Spawn(
            args, {"DISPLAY=" + display_, "LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"},
            log_.string());
        if (pid_ <= 0) return false;
        const std::string id = Run("search --sync --name '^Outpost$'", true);
        window_ = id.substr(0, id.find('\n'));
        return !window_.empty() && Xdo("mousemove --window " + window_ + " 640 360");
    }

    bool Key(const std::string& key) { return Xdo("key " + key); }
    // Types plain letters and digits into the focused window, as a player at the keyboard.
    bool Type(const std::string& text) { return Xdo("type --delay 60 " + text); }
    bool Hold(const std::string& key, std::chrono::milliseconds time) {
        if (!Xdo("keydown " + key)) return false;
        std::this_thread::sleep_for(time);
        return Xdo("keyup " + key);
    }
    // Input focus to the display's root window, as when the player turns to another program.
    bool LoseFocus() {
        const std::string root = Run("search --maxdepth 0 ''", true);
        return !root.empty() && Xdo("windowfocus " + root.substr(0, root.find('\n')));
    }
    // Input focus back to the game's window, as when the player turns back to it.
    bool Focus() { return Xdo("windowfocus --sync " + window_); }
    bool Resize(int width, int height) {
        return Xdo("windowsize --sync " + window_ + " " + std::to_string(width) + " " +
                   std::to_string(height));
    }
    bool HoldButton(std::chrono::milliseconds time) {
        if (!Xdo("mousedown 1")) return false;
        std::this_thread::sleep_for(time);
        return Xdo("mouseup 1");
    }
    bool Click(int x, int y) {
        return Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " +
                   std::to_string(y) + " click 1");
    }

    // A press at (x0, y0) moved in steps to (x1, y1) and let go there, as a finger drags.
    bool Drag(int x0, int y0, int x1, int y1) {
        auto at = [&](int x, int y) {
            return "mousemove --window " + window_ + " " + std::to_string(x) + " " +
                   std::to_string(y);
        };
        if (!Xdo(at(x0, y0)) || !Xdo("mousedown 1")) return false;
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            if (!Xdo(at(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps))) return false;
            std::this_thread::sleep_for(30ms);  // the pace of a hand, not a wait for the game
        }
        return Xdo("mouseup 1");
    }

    // The program logs a line holding `text` within `limit`.
    bool Logged(const std::string& text, std::chrono::milliseconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (; std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms))
            if (Log().find(text) != std::string::npos) return true;
        return false;
    }

    // F12, and the picture the program says it wrote.
    std::optional<Picture> Shot() {
        const size_t before = Screenshots().size();
        if (!Key("F12")) return std::nullopt;
        for (int i = 0; i < 100; ++i) {
            std::vector<std::string> shots = Screenshots();
            if (shots.size() > before) return Picture::Load(shots.back());
            std::this_thread::sleep_for(100ms);
        }
        return std::nullopt;
    }
    // Screenshots until one passes `test`, for up to about `tries` of them.
    std::optional<Picture> ShotUntil(const std::function<bool(const Picture&)>& test,
                                     int tries = 40) {
        for (int i = 0; i < tries; ++i) {
            std::optional<Picture> p = Shot();
            if (p && test(*p)) return p;
            std::this_thread::sleep_for(250ms);
        }
        return std::nullopt;
    }

    // Clicks at (x, y) until a screenshot passes `test`, as a player clicks again when a
    // button did not take (a fade still covering it, say).
    std::optional<Picture> ClickUntil(int x, int y,
                                      const std::function<bool(const Picture&)>& test) {
        for (int i = 0; i < 5; ++i) {
            if (!Click(x, y)) return std::nullopt;
            if (auto p = ShotUntil(test, 8)) return p;
        }
        return std::nullopt;
    }

    // Presses `key` until a screenshot passes `test`, as a player presses again when a key did
    // not take (pressed and let go between two frames of a busy machine, say).
    std::optional<Picture> KeyUntil(const std::string& key,
                                    const std::function<bool(const Picture&)>& test) {
        for (int i = 0; i < 5; ++i) {
            if (!Key(key)) return std::nullopt;
            if (auto p = ShotUntil(test, 8)) return p;
        }
        return std::nullopt;
    }

    // The program ends by itself within `limit`; its exit status, or -1.
    int Ended(std::chrono::milliseconds limit) {
        const int status = WaitFor(pid_, limit);
        pid_ = -1;
        return status;
    }

    // SIGTERM, as a desktop session ends a program; its exit status.
    int Close() {
        kill(pid_, SIGTERM);
        const int status = WaitFor(pid_, 20s);
        pid_ = -1;
        return status;
    }

    // The picture files the program said it wrote, in order.
    std::vector<std::string> Screenshots() const {
        std::vector<std::string> out;
        std::istringstream lines(Log());
        const std::string mark = "Screenshot: ";
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(mark, 0) == 0) out.push_back(line.substr(mark.size()));
        return out;
    }
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    bool Xdo(const std::string& args) { return Run(args, false) != "failed"; }
    std::string Run(const std::string& args, bool output) {
        const std::string command =
            "DISPLAY=" + display_ + " timeout 30 xdotool " + args + " 2>/dev/null";
        FILE* p = popen(command.c_str(), "r");
        if (!p) return "failed";
        std::string text;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) text += buffer;
        const int status = pclose(p);
        if (status != 0) return "failed";
        return output ? text : "";
    }

    std::string display_;
    fs::path dir_, log_ = dir_ / "outpost.log";
    pid_t pid_ = -1;
    std::string window_;
};

// What every play test starts with: skipped where Xvfb or xdotool is missing, an emptied folder
// named after the test, and an X server of its own.
class PlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("Xvfb") || !Installed("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool drive the window (scripts/install-deps brings them)";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(DESKTOP_DISPLAY_FILE).parent_path() /
              (std::string(test->test_suite_name()) + "." + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(display.Start(dir)) << "no X server of its own for the test";
    }

    // Saved data on which consent was given, so the windows open without asking.
    bool Consented() {
        return RunProgram(dir / "data", "--headless --scenario " + Scenario("consented.scn"),
                          (dir / "consent.log").string(), 60s) == 0;
    }

    fs::path dir;
    PrivateDisplay display;
};

}  // namespace desktoptest
