// A person at the window (PlayWindow.h): from the start of a mission (walking, firing) to its
// pause, the pause that losing the input focus brings, and through the pause panel and its
// interstitial to the menu, in a resized window too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "PlayWindow.h"

namespace desktoptest {

namespace {

constexpr Box kObjectiveOk{560, 440, 160, 40};
constexpr Box kPauseRows[3] = {{520, 272, 240, 56}, {520, 356, 240, 56}, {520, 440, 240, 56}};
constexpr Box kMenuPlay{500, 335, 280, 60};
constexpr Box kMenuTitle{480, 120, 320, 60};
constexpr Box kAhead{400, 260, 480, 260};  // what the player walks towards
constexpr Box kAmmo{1100, 120, 150, 40};   // "30 / 210"
constexpr Box kAdCard{220, 500, 840, 50};  // the lower part of a full-screen ad's card
constexpr int kAdCloseX = 1219, kAdCloseY = 61;

// The simulated ads' cream face.
bool AdFace(const Rgb& c) {
    return c.r > 225 && c.g > 215 && c.b > 180 && c.b < 225;
}

}  // namespace

using PlayTest = PlayWindowTest;

TEST_F(PlayTest, APlayerGoesFromTheMissionToItsPausesAndTheMenuWithRealInput) {
    ASSERT_TRUE(Consented());
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("--env 0 --mission 2")) << game.Log();

    // The level fades in with its objective; OK starts the mission.
    auto objective = [](const Picture& p) { return p.Fraction(kObjectiveOk, Blue) > 0.6; };
    auto start = game.ShotUntil(objective);
    ASSERT_TRUE(start) << game.Log();
    auto playing = game.ClickUntil(640, 460, [&](const Picture& p) { return !objective(p); });
    ASSERT_TRUE(playing) << game.Log();

    // W walks the player up to the wall ahead: held in short presses until the view ahead has
    // changed, since a loaded machine gives the game fewer frames for the same wall-clock time.
    auto moved = [&](const Picture& p) {
        const Rgb before = playing->Mean(kAhead), after = p.Mean(kAhead);
        return std::abs(before.r - after.r) + std::abs(before.g - after.g) +
                   std::abs(before.b - after.b) >
               30;
    };
    std::optional<Picture> walked;
    for (int press = 0; press < 12 && !(walked && moved(*walked)); ++press) {
        ASSERT_TRUE(game.Hold("w", 400ms));
        walked = game.Shot();
        ASSERT_TRUE(walked);
    }
    EXPECT_TRUE(moved(*walked)) << "the view ahead did not change";

    // A click in the view takes the mouse for looking; the left button then fires, and the
    // magazine's count goes down.
    ASSERT_TRUE(game.Click(640, 300));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(game.HoldButton(400ms));
    auto fired = game.Shot();
    ASSERT_TRUE(fired);
    EXPECT_GT(Changed(*walked, *fired, kAmmo), 20) << "the ammunition count did not change";

    // Escape frees the mouse and pauses; Resume goes on.
    auto pausePanel = [](const Picture& p) {
        for (Box row : kPauseRows)
            if (p.Fraction(row, Blue) < 0.6) return false;
        return true;
    };
    ASSERT_TRUE(game.Key("Escape"));
    ASSERT_TRUE(game.ShotUntil(pausePanel)) << game.Log();
    ASSERT_TRUE(game.ClickUntil(640, 300, [&](const Picture& p) { return !pausePanel(p); }))
        << game.Log();

    // Turning to another window pauses the mission, as a phone game in the background.
    ASSERT_TRUE(game.LoseFocus());
    ASSERT_TRUE(game.ShotUntil(pausePanel, 20)) << game.Log();
    ASSERT_TRUE(game.Focus());

    // The pause panel's Main Menu leaves the mission, which shows the interstitial the ads
    // manager keeps loaded; its close button answers once the countdown has run, and the menu
    // comes after it.
    auto advert = game.ClickUntil(
        640, 468, [](const Picture& p) { return p.Fraction(kAdCard, AdFace) > 0.9; });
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

    EXPECT_EQ(game.Close(), 0) << game.Log();
    const std::string log = game.Log();
    EXPECT_NE(log.find("HandleInterstitialOpened event received"), std::string::npos) << log;
    EXPECT_EQ(log.find("NavMeshAgent"), std::string::npos) << log;
}

// Mission 1 played in the window with real keys and clicks is recorded by the window itself;
// the recording replays headless with every checkpoint's state equal, and in the window again
// to the same last picture the player took.
TEST_F(PlayTest, AMissionPlayedInTheWindowReplaysHeadlessAndInTheWindowAlike) {
    fs::create_directories(dir / "live");
    fs::create_directories(dir / "again");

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

    // And a moment of it as a picture: two seconds in, the cut scene skipped.
    const fs::path moment = dir / "moment.png";
    // (Mesa's software driver leaves a few allocations behind at exit; they are not the game's.)
    const int pictured =
        std::system((std::string("DISPLAY=") + display.name() + " ASAN_OPTIONS=detect_leaks=0 " +
                     OUTPOST_BINARY + " --replay " + recording + " --screenshot " +
                     moment.string() + " --at 2 > " + (dir / "moment.txt").string() + " 2>&1")
                        .c_str());
    EXPECT_EQ(pictured, 0);
    auto shot = Picture::Load(moment.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1280);
    EXPECT_GT(shot->LuminanceSpread({0, 0, 1280, 720}), 10) << "the picture is blank";
}

}  // namespace desktoptest
