// A player's way through the menu in the real window (PlayWindow.h): the splash asks for
// consent and leads to the menu, where the player types a name; then the settings, and the
// mode, gun and level panels into mission 1 and back. A mission won (by the bot, headless, on the
// same saved progress) shows in the menu as coins and the next mission open.
#include <gtest/gtest.h>

#include "PlayWindow.h"

namespace desktoptest {

namespace {

// Regions of the menu at its reference size, 1280 x 720.
constexpr Box kTitle{480, 120, 320, 60};  // "OUTPOST"
constexpr Box kPlay{500, 335, 280, 60};   // the main panel's PLAY
constexpr Box kAgree{680, 430, 240, 40};  // the splash's consent button
constexpr Box kProfileField{440, 250, 400, 40};
constexpr Box kPanelTitle{440, 125, 400, 40};  // titles at the top of the centred panels
constexpr Box kSliderFill{640, 246, 260, 8};
constexpr Box kDesertTile{260, 240, 340, 30};
constexpr Box kSnowTile{680, 240, 340, 30};
constexpr Box kLevelTitle{400, 125, 480, 35};
constexpr Box kFirstMission{222, 254, 40, 30};   // the top-left corner of mission 1's button
constexpr Box kSecondMission{396, 254, 40, 30};  // ... and of mission 2's
constexpr Box kLoadingTitle{400, 300, 480, 60};
constexpr Box kCoins{130, 465, 80, 24};  // the coin count on the main panel's player card
constexpr Box kObjectiveOk{560, 440, 160, 40};
// The simulated network fills no ad, so that no interstitial covers the panels looked at.
constexpr const char* kNoAds = "--ad-fill 0";

bool White(const Rgb& c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool Sand(const Rgb& c) {
    return c.r > 150 && c.r > c.b + 80;
}
bool Frost(const Rgb& c) {
    return c.b > 140 && c.b > c.r + 30 && c.r > 80;
}

bool MainPanel(const Picture& p) {
    return p.Fraction(kPlay, Blue) > 0.6 && p.Fraction(kTitle, Yellow) > 0.05;
}
bool LevelPanel(const Picture& p) {
    return p.Fraction(kLevelTitle, Yellow) > 0.03 && p.Fraction(kFirstMission, Blue) > 0.8;
}

// From the main panel through the mode and gun panels to the level panel of one environment.
std::optional<Picture> ToLevelPanel(Window& game, int tileX) {
    if (!game.ClickUntil(640, 370, [](const Picture& p) {
            return p.Fraction(kDesertTile, Sand) > 0.8 && p.Fraction(kSnowTile, Frost) > 0.8;
        }))
        return std::nullopt;
    if (!game.ClickUntil(tileX, 360, [](const Picture& p) {
            return p.Fraction(kPanelTitle, Yellow) > 0.02 && p.Fraction(kDesertTile, Sand) < 0.1;
        }))
        return std::nullopt;
    return game.ClickUntil(780, 605, LevelPanel);
}

}  // namespace

using MenuPlayTest = PlayWindowTest;

TEST_F(MenuPlayTest, APlayerGoesFromTheSplashThroughTheMenuIntoAMissionAndBack) {
    double noCoins = 0;  // the coin count's ink on a fresh store ("0")
    {
        Window game(display.name(), dir);
        ASSERT_TRUE(game.Open(kNoAds)) << game.Log();

        // The splash asks for consent, then leads to the menu; PROFILE takes the name.
        auto consent =
            game.ShotUntil([](const Picture& p) { return p.Fraction(kAgree, Blue) > 0.6; });
        ASSERT_TRUE(consent) << game.Log();
        ASSERT_TRUE(game.Click(800, 450));
        ASSERT_TRUE(game.ShotUntil(MainPanel, 80)) << game.Log();
        auto profile = game.ClickUntil(
            730, 470, [](const Picture& p) { return p.Fraction(kProfileField, White) > 0.8; });
        ASSERT_TRUE(profile) << game.Log();
        ASSERT_TRUE(game.Click(640, 270));
        ASSERT_TRUE(game.Type("Ann"));
        ASSERT_TRUE(game.Key("Return"));
        auto main = game.ClickUntil(780, 555, MainPanel);
        ASSERT_TRUE(main) << game.Log();
        noCoins = main->Fraction(kCoins, Yellow);
        EXPECT_GT(noCoins, 0.02) << "the coin count is on the card";

        // The settings panel: its title, the slider full, and BACK to the main panel.
        auto settings = game.ClickUntil(390, 682, [](const Picture& p) {
            return p.Fraction(kPanelTitle, Yellow) > 0.02 && p.Fraction(kSliderFill, Blue) > 0.8;
        });
        ASSERT_TRUE(settings) << game.Log();
        ASSERT_TRUE(game.ClickUntil(640, 565, MainPanel)) << game.Log();

        // Desert: mission 1 is open, mission 2 shows its lock.
        auto desert = ToLevelPanel(game, 430);
        ASSERT_TRUE(desert) << game.Log();
        EXPECT_LT(desert->Fraction(kSecondMission, Blue), 0.1) << "mission 2 is locked";
        ASSERT_TRUE(game.Click(292, 303));
        auto loading = game.ClickUntil(
            780, 575, [](const Picture& p) { return p.Fraction(kLoadingTitle, Yellow) > 0.03; });
        ASSERT_TRUE(loading) << game.Log();

        // Mission 1 opens on its cut scene: SKIP, then the objective's OK.
        auto objective = [](const Picture& p) { return p.Fraction(kObjectiveOk, Blue) > 0.6; };
        ASSERT_TRUE(game.ShotUntil(
            [](const Picture& p) { return p.Fraction(kLoadingTitle, Yellow) < 0.01; }, 60))
            << game.Log();
        ASSERT_TRUE(game.ClickUntil(1170, 670, objective)) << game.Log();
        ASSERT_TRUE(game.ClickUntil(640, 460, [&](const Picture& p) { return !objective(p); }))
            << game.Log();

        // Leaving through the pause panel comes back to the menu's main panel.
        ASSERT_TRUE(game.Key("Escape"));
        ASSERT_TRUE(game.ClickUntil(640, 468, MainPanel)) << game.Log();

        // Snow has its own level panel.
        auto snow = ToLevelPanel(game, 850);
        ASSERT_TRUE(snow) << game.Log();
        EXPECT_LT(snow->Fraction(kSecondMission, Blue), 0.1);
        EXPECT_EQ(game.Close(), 0) << game.Log();
    }

    // The bot wins mission 1 of the desert on the same saved progress.
    ASSERT_EQ(RunProgram(dir / "data", "--headless --autoplay --env 0 --mission 1",
                         (dir / "autoplay.log").string(), 240s),
              0);
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open(kNoAds)) << game.Log();
    auto main = game.ShotUntil(MainPanel, 60);
    ASSERT_TRUE(main) << game.Log();
    EXPECT_GT(main->Fraction(kCoins, Yellow), noCoins * 1.8) << "the won coins are on the card";
    auto desert = ToLevelPanel(game, 430);
    ASSERT_TRUE(desert) << game.Log();
    EXPECT_GT(desert->Fraction(kSecondMission, Blue), 0.8) << "mission 2 is open";
    EXPECT_EQ(game.Close(), 0) << game.Log();
}

}  // namespace desktoptest
