// A person at the window: the real program on a display of its own, driven by real X input
// (xdotool's key presses and clicks, through SDL), looked at through the F12 screenshots the
// player can take. From the start of a mission (walking, firing) to its pause, the menu (in a
// resized window too) and back, and the pause that losing the input focus brings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Picture.h"

extern char** environ;

namespace desktoptest {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr Box kObjectiveOk{560, 440, 160, 40};
constexpr Box kPauseRows[3] = {{520, 272, 240, 56}, {520, 356, 240, 56}, {520, 440, 240, 56}};
constexpr Box kMenuPlay{500, 365, 280, 70};
constexpr Box kMenuTitle{450, 80, 380, 70};
constexpr Box kAhead{400, 260, 480, 260};  // what the player walks towards
constexpr Box kAmmo{1100, 120, 150, 40};   // "30 / 210"
constexpr Box kAdCard{220, 500, 840, 50};  // the lower part of a full-screen ad's card
constexpr int kAdCloseX = 1219, kAdCloseY = 61;

bool Blue(const Rgb& c) {
    return c.b > 150 && c.b > c.r + 60;
}
bool Yellow(const Rgb& c) {
    return c.r > 200 && c.g > 160 && c.b < 120;
}
// The simulated ads' cream face.
bool AdFace(const Rgb& c) {
    return c.r > 225 && c.g > 215 && c.b > 180 && c.b < 225;
}

// Pixels of the box whose brightness differs by more than a glyph's edge would blur.
int Changed(const Picture& a, const Picture& b, Box box) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            n += std::abs(a.At(x, y).luminance() - b.At(x, y).luminance()) > 60 ? 1 : 0;
    return n;
}

bool Installed(const std::string& tool) {
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& output, int extraFd = -1) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) all.emplace_back(*e);
    for (const std::string& e : all) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&files, extraFd, 3);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits up to `limit` for the child to end; its exit status, or -1.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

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

}  // namespace

TEST(PlayTest, APlayerGoesFromTheMissionToItsPauseTheMenuAndBackWithRealInput) {
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool drive the window (scripts/install-deps brings them)";
    const fs::path dir = fs::path(DESKTOP_DISPLAY_FILE).parent_path() / "play";
    fs::remove_all(dir);
    fs::create_directories(dir);
    PrivateDisplay display;
    ASSERT_TRUE(display.Start(dir)) << "no X server of its own for the test";
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("--env 0 --mission 2")) << game.Log();

    // The level fades in with its objective; OK starts the mission.
    auto objective = [](const Picture& p) { return p.Fraction(kObjectiveOk, Blue) > 0.6; };
    auto start = game.ShotUntil(objective);
    ASSERT_TRUE(start) << game.Log();
    auto playing = game.ClickUntil(640, 460, [&](const Picture& p) { return !objective(p); });
    ASSERT_TRUE(playing) << game.Log();

    // W walks the player up to the wall ahead.
    ASSERT_TRUE(game.Hold("w", 1200ms));
    auto walked = game.Shot();
    ASSERT_TRUE(walked);
    const Rgb before = playing->Mean(kAhead), after = walked->Mean(kAhead);
    EXPECT_GT(
        std::abs(before.r - after.r) + std::abs(before.g - after.g) + std::abs(before.b - after.b),
        30)
        << "the view ahead did not change";

    // A click in the view takes the mouse for looking; the left button then fires, and the
    // magazine's count goes down.
    ASSERT_TRUE(game.Click(640, 300));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(game.HoldButton(400ms));
    auto fired = game.Shot();
    ASSERT_TRUE(fired);
    EXPECT_GT(Changed(*walked, *fired, kAmmo), 20) << "the ammunition count did not change";

    // Escape frees the mouse and pauses; the pause panel's Main Menu goes to the menu; PLAY
    // comes back.
    ASSERT_TRUE(game.Key("Escape"));
    auto pausePanel = [](const Picture& p) {
        for (Box row : kPauseRows)
            if (p.Fraction(row, Blue) < 0.6) return false;
        return true;
    };
    auto paused = game.ShotUntil(pausePanel);
    ASSERT_TRUE(paused) << game.Log();
    // Leaving the mission shows the interstitial the ads manager keeps loaded; its close button
    // answers once the countdown has run, and the menu comes after it.
    ASSERT_TRUE(game.Click(640, 468));
    auto advert = game.ShotUntil([](const Picture& p) { return p.Fraction(kAdCard, AdFace) > 0.9; });
    ASSERT_TRUE(advert) << game.Log();
    std::this_thread::sleep_for(3500ms);
    auto menu = game.ClickUntil(kAdCloseX, kAdCloseY, [](const Picture& p) {
        return p.Fraction(kMenuPlay, Blue) > 0.6 && p.Fraction(kMenuTitle, Yellow) > 0.05;
    });
    ASSERT_TRUE(menu) << game.Log();
    // The menu keeps its layout in a smaller window, scaled to it.
    ASSERT_TRUE(game.Resize(960, 540));
    auto small = game.ShotUntil([](const Picture& p) {
        const Box play{kMenuPlay.x * 3 / 4, kMenuPlay.y * 3 / 4, kMenuPlay.w * 3 / 4,
                       kMenuPlay.h * 3 / 4};
        return p.width == 960 && p.height == 540 && p.Fraction(play, Blue) > 0.6;
    });
    EXPECT_TRUE(small) << game.Log();
    ASSERT_TRUE(game.Resize(1280, 720));
    ASSERT_TRUE(game.ClickUntil(640, 400, objective)) << game.Log();

    // Turning to another window pauses the mission, as a phone game in the background.
    ASSERT_TRUE(game.ClickUntil(640, 460, [&](const Picture& p) { return !objective(p); }))
        << game.Log();
    ASSERT_TRUE(game.LoseFocus());
    EXPECT_TRUE(game.ShotUntil(pausePanel, 20)) << game.Log();

    EXPECT_EQ(game.Close(), 0) << game.Log();
    const std::string log = game.Log();
    EXPECT_NE(log.find("HandleInterstitialOpened event received"), std::string::npos) << log;
    EXPECT_EQ(log.find("NavMeshAgent"), std::string::npos) << log;
}

// Mission 1 played in the window with real keys and clicks is recorded by the window itself;
// the recording replays headless with every checkpoint's state equal, and in the window again
// to the same last picture the player took.
TEST(PlayTest, AMissionPlayedInTheWindowReplaysHeadlessAndInTheWindowAlike) {
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool drive the window (scripts/install-deps brings them)";
    const fs::path dir = fs::path(DESKTOP_DISPLAY_FILE).parent_path() / "replay-play";
    fs::remove_all(dir);
    fs::create_directories(dir / "live");
    fs::create_directories(dir / "again");
    PrivateDisplay display;
    ASSERT_TRUE(display.Start(dir)) << "no X server of its own for the test";

    Window game(display.name(), dir / "live");
    ASSERT_TRUE(game.Open("--env 0 --mission 1")) << game.Log();
    // The cut scene's SKIP and the objective's OK, then a walk, a look about with the captured
    // mouse, a burst of fire, a pause and its resume, and the picture the player takes last.
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(game.Click(1170, 670));
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(game.Click(640, 460));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(game.Hold("w", 800ms));
    ASSERT_TRUE(game.Click(640, 300));
    ASSERT_TRUE(game.HoldButton(500ms));
    ASSERT_TRUE(game.Hold("d", 400ms));
    ASSERT_TRUE(game.Key("Escape"));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(game.Key("Escape"));
    ASSERT_TRUE(game.Hold("w", 600ms));
    auto last = game.Shot();
    ASSERT_TRUE(last) << game.Log();
    ASSERT_EQ(game.Close(), 0) << game.Log();
    std::vector<fs::path> recordings;
    for (const auto& entry : fs::directory_iterator(dir / "live" / "data" / "recordings"))
        recordings.push_back(entry.path());
    ASSERT_EQ(recordings.size(), 1u) << game.Log();
    const std::string recording = recordings.front().string();

    // Headless: every checkpoint equal, to the last frame.
    const std::string headless = (dir / "headless.txt").string();
    const int code = std::system(
        (std::string(OUTPOST_BINARY) + " --headless --replay " + recording + " > " + headless)
            .c_str());
    std::ifstream in(headless);
    std::stringstream verdict;
    verdict << in.rdbuf();
    EXPECT_EQ(code, 0) << verdict.str();
    EXPECT_NE(verdict.str().find("replay: matched: "), std::string::npos) << verdict.str();
    EXPECT_EQ(verdict.str().find("warning"), std::string::npos) << verdict.str();

    // In the window again: it plays to its end by itself and takes the player's picture again.
    Window again(display.name(), dir / "again");
    ASSERT_TRUE(again.Open("--replay " + recording)) << again.Log();
    EXPECT_EQ(again.Ended(120s), 0) << again.Log();
    const std::vector<std::string> shots = again.Screenshots();
    ASSERT_FALSE(shots.empty()) << again.Log();
    auto replayed = Picture::Load(shots.back());
    ASSERT_TRUE(replayed);
    ASSERT_EQ(replayed->width, last->width);
    ASSERT_EQ(replayed->height, last->height);
    int differ = 0;
    for (int y = 0; y < last->height; ++y)
        for (int x = 0; x < last->width; ++x) {
            const Rgb a = last->At(x, y), b = replayed->At(x, y);
            differ += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
    EXPECT_EQ(differ, 0) << "pixels of the replayed picture differ from the player's";
}

}  // namespace desktoptest
