// The ads in the real window (PlayWindow.h), with the simulated network filling every load:
// the splash shows none before consent; the menu's top banner stands at the top, centred; each
// step into a mission brings the interstitial, closed with its button once its countdown has
// run; the loading panel trades the top banner for a rectangle in the bottom-right corner; the
// level has its own top banner; leaving it brings the interstitial again, then the menu. A won
// mission's result panel brings its own interstitial and rectangle, and its Main Menu another.
#include <gtest/gtest.h>

#include <thread>

#include "PlayWindow.h"

namespace desktoptest {

namespace {

// Regions at the reference size, 1280 x 720 (y down). Ads are in density-independent units,
// 1.8 pixels each on a 720-pixel-high window: a 320 x 50 banner is 576 x 90.
constexpr Box kTopBanner{370, 8, 540, 74};
constexpr Box kRectangle{760, 290, 500, 410};  // 300 x 250, bottom-right
constexpr Box kAdCard{220, 500, 840, 50};      // the lower part of a full-screen ad's card
constexpr int kCloseX = 1219, kCloseY = 61;
constexpr Box kAgree{680, 430, 240, 40};
constexpr Box kPlay{500, 335, 280, 60};
constexpr Box kTitle{480, 120, 320, 60};
constexpr Box kLoadingTitle{400, 300, 480, 60};
constexpr Box kObjectiveOk{560, 440, 160, 40};
constexpr Box kResultButtons{250, 280, 200, 120};  // Next and Main Menu, left of the rectangle
constexpr Box kSave{680, 530, 200, 50};            // the first visit's name panel

bool AdFace(const Rgb& c) {
    return c.r > 225 && c.g > 215 && c.b > 180 && c.b < 225;
}
bool FullScreenAd(const Picture& p) {
    return p.Fraction(kAdCard, AdFace) > 0.9;
}
bool Green(const Rgb& c) {
    return c.g > 140 && c.g > c.r + 50 && c.g > c.b + 50;
}
bool MainPanel(const Picture& p) {
    return p.Fraction(kPlay, Blue) > 0.6 && p.Fraction(kTitle, Yellow) > 0.05;
}

// Waits out the interstitial's countdown and closes it; the picture after it passes `next`.
std::optional<Picture> CloseAd(Window& game, const std::function<bool(const Picture&)>& next) {
    if (!game.ShotUntil(FullScreenAd)) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(3300));
    return game.ClickUntil(kCloseX, kCloseY, next);
}

}  // namespace

using AdsPlayTest = PlayWindowTest;

TEST_F(AdsPlayTest, BannersAndInterstitialsStandWhereThePlayerMeetsThem) {
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("")) << game.Log();

    // No ad before consent.
    auto consent = game.ShotUntil([](const Picture& p) { return p.Fraction(kAgree, Blue) > 0.6; });
    ASSERT_TRUE(consent) << game.Log();
    EXPECT_LT(consent->Fraction(kTopBanner, AdFace), 0.05);
    ASSERT_TRUE(game.Click(800, 450));

    // The menu's top banner, at the top and centred.
    auto menu = game.ShotUntil(
        [](const Picture& p) { return MainPanel(p) && p.Fraction(kTopBanner, AdFace) > 0.8; }, 80);
    ASSERT_TRUE(menu) << game.Log();
    EXPECT_LT(menu->Fraction(kRectangle, AdFace), 0.05);

    // PLAY, the desert and the gun each bring the interstitial.
    ASSERT_TRUE(game.Click(640, 370));
    ASSERT_TRUE(CloseAd(game, [](const Picture& p) { return !FullScreenAd(p); })) << game.Log();
    ASSERT_TRUE(game.Click(430, 360));
    ASSERT_TRUE(CloseAd(game, [](const Picture& p) { return !FullScreenAd(p); })) << game.Log();
    ASSERT_TRUE(game.Click(780, 605));
    ASSERT_TRUE(CloseAd(game, [](const Picture& p) { return !FullScreenAd(p); })) << game.Log();

    // Mission 1 and its play button: the loading panel's interstitial, then the rectangle in
    // the bottom-right corner instead of the top banner.
    ASSERT_TRUE(game.Click(292, 303));
    ASSERT_TRUE(game.Click(780, 575));
    auto loading = CloseAd(game, [](const Picture& p) {
        return p.Fraction(kLoadingTitle, Yellow) > 0.03 && p.Fraction(kRectangle, AdFace) > 0.8;
    });
    ASSERT_TRUE(loading) << game.Log();
    EXPECT_LT(loading->Fraction(kTopBanner, AdFace), 0.05) << "the top banner gave way";

    // The level: its own top banner, and no rectangle.
    auto objective = [](const Picture& p) { return p.Fraction(kObjectiveOk, Blue) > 0.6; };
    ASSERT_TRUE(game.ShotUntil(
        [](const Picture& p) { return p.Fraction(kLoadingTitle, Yellow) < 0.01; }, 60))
        << game.Log();
    auto level = game.ClickUntil(1170, 670, objective);
    ASSERT_TRUE(level) << game.Log();
    EXPECT_GT(level->Fraction(kTopBanner, AdFace), 0.8);
    EXPECT_LT(level->Fraction(kRectangle, AdFace), 0.05);
    ASSERT_TRUE(game.ClickUntil(640, 460, [&](const Picture& p) { return !objective(p); }))
        << game.Log();

    // Leaving through the pause panel: the interstitial, then the menu.
    ASSERT_TRUE(game.Key("Escape"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(game.Click(640, 468));
    ASSERT_TRUE(CloseAd(game, MainPanel)) << game.Log();
    EXPECT_EQ(game.Close(), 0) << game.Log();
    const std::string log = game.Log();
    EXPECT_NE(log.find("HandleInterstitialClosed event received"), std::string::npos) << log;
}

// The bot wins mission 1 at the window's controls and lets go at the result panel; from there
// the player's own clicks close the panel's interstitial, take Main Menu, close the interstitial
// that brings and name themselves on the menu's first visit.
TEST_F(AdsPlayTest, AWonMissionsResultBringsItsInterstitialAndMainMenuAnother) {
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("--autoplay --env 0 --mission 1")) << game.Log();

    // The result's interstitial covers the panel until its close button answers.
    ASSERT_TRUE(game.ShotUntil(FullScreenAd, 600)) << game.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(3300));
    auto result = game.ClickUntil(kCloseX, kCloseY, [](const Picture& p) {
        return !FullScreenAd(p) && p.Fraction(kResultButtons, Blue) > 0.6;
    });
    ASSERT_TRUE(result) << game.Log();
    EXPECT_GT(result->Fraction(kRectangle, AdFace), 0.8) << "the result panel's rectangle";
    EXPECT_LT(result->Fraction(kTopBanner, AdFace), 0.05) << "the top banner gave way";
    std::string log = game.Log();
    ASSERT_NE(log.find("MISSION COMPLETE"), std::string::npos) << log;
    EXPECT_NE(log.find("the bot lets go"), std::string::npos) << log;

    // Main Menu: another interstitial, then the menu, with its top banner, asks for a name.
    ASSERT_TRUE(game.Click(330, 384));
    ASSERT_TRUE(CloseAd(game, [](const Picture& p) {
        return p.Fraction(kSave, Green) > 0.6 && p.Fraction(kTopBanner, AdFace) > 0.8;
    })) << game.Log();
    ASSERT_TRUE(game.Click(640, 270));
    ASSERT_TRUE(game.Type("Ann"));
    ASSERT_TRUE(game.ClickUntil(780, 555, MainPanel)) << game.Log();
    EXPECT_EQ(game.Close(), 0) << game.Log();
    log = game.Log();
    size_t closed = 0, at = 0;
    while ((at = log.find("HandleInterstitialClosed event received", at)) != std::string::npos)
        ++closed, ++at;
    EXPECT_EQ(closed, 2u) << log;
}

}  // namespace desktoptest
