// The controls in the real window (PlayWindow.h), with real key presses, clicks and a drag: the
// reload bound to another key on the settings page and moved on the layout page, then, after
// the program was closed and opened again, a mission in which the new key reloads and the old
// one does not, and the on-screen RELOAD answers where it was dragged. And from a mission's
// pause: the reload bound anew, in force the moment the mission goes on.
#include <gtest/gtest.h>

#include "PlayWindow.h"

namespace desktoptest {

namespace {

// Regions of the screen at the window's 1280 x 720.
constexpr Box kMenuPlay{500, 335, 280, 60};
constexpr Box kSettingsTitle{540, 130, 200, 40};
constexpr Box kPageTitle{60, 18, 180, 36};  // the controls page's CONTROLS
constexpr Box kLayoutTitle{10, 10, 340, 40};
constexpr Box kObjectiveOk{560, 440, 160, 40};
constexpr Box kMagazine{1100, 120, 45, 40};  // the "30" of "30 / 210"
constexpr Box kPauseResume{520, 272, 240, 56};
constexpr Box kLookMark{215, 190, 190, 6};      // under the settings page's LOOK tab
constexpr Box kControlsMark{435, 190, 190, 6};  // ... and its CONTROLS tab

// Where the player clicks.
constexpr int kFooterSettings[2] = {390, 682};
constexpr int kControlsButton[2] = {360, 565};
constexpr int kReloadKeyCell[2] = {375, 315};
constexpr int kOnScreenButton[2] = {755, 668};
constexpr int kReloadButton[2] = {1170, 470};  // the window's own RELOAD, as the level starts
constexpr int kDragBy = -300;
constexpr int kFireButton[2] = {1170, 610};
constexpr int kPauseSettings[2] = {640, 552};
constexpr int kControlsTab[2] = {530, 174};
constexpr int kKeysButton[2] = {430, 284};  // the controls section's KEYS AND BUTTONS

bool PageUp(const Picture& p) {
    return p.Fraction(kPageTitle, Yellow) > 0.05;
}
bool ObjectiveUp(const Picture& p) {
    return p.Fraction(kObjectiveOk, Blue) > 0.6;
}

// The magazine shows fewer rounds on `p` than on `full`, or as many again.
bool Emptier(const Picture& full, const Picture& p) {
    return Changed(full, p, kMagazine) > 20;
}
bool Refilled(const Picture& full, const Picture& p) {
    return Changed(full, p, kMagazine) < 5;
}

}  // namespace

using ControlsPlayTest = PlayWindowTest;

TEST_F(ControlsPlayTest, AKeyBoundAndAControlMovedOnThePagesServeInTheNextMission) {
    ASSERT_TRUE(Consented());
    {
        Window menu(display.name(), dir);
        ASSERT_TRUE(menu.Open("--ad-fill 0")) << menu.Log();
        ASSERT_TRUE(
            menu.ShotUntil([](const Picture& p) { return p.Fraction(kMenuPlay, Blue) > 0.6; }, 80))
            << menu.Log();
        ASSERT_TRUE(menu.ClickUntil(kFooterSettings[0], kFooterSettings[1], [](const Picture& p) {
            return p.Fraction(kSettingsTitle, Yellow) > 0.05;
        })) << menu.Log();
        ASSERT_TRUE(menu.ClickUntil(kControlsButton[0], kControlsButton[1], PageUp)) << menu.Log();

        // The reload's key: the page darkens while it listens, and K takes the slot.
        ASSERT_TRUE(menu.ClickUntil(kReloadKeyCell[0], kReloadKeyCell[1], [&](const Picture& p) {
            return !PageUp(p);
        })) << menu.Log();
        ASSERT_TRUE(menu.Key("k"));
        ASSERT_TRUE(menu.Logged("Controls: RELOAD: K")) << menu.Log();

        // The layout page: RELOAD dragged to the left.
        ASSERT_TRUE(menu.ClickUntil(kOnScreenButton[0], kOnScreenButton[1], [](const Picture& p) {
            return p.WidthOf(kLayoutTitle, Yellow) > 250;
        })) << menu.Log();
        ASSERT_TRUE(menu.Drag(kReloadButton[0], kReloadButton[1], kReloadButton[0] + kDragBy,
                              kReloadButton[1]));
        ASSERT_TRUE(menu.Logged("Controls: RELOAD moved")) << menu.Log();
        EXPECT_EQ(menu.Close(), 0) << menu.Log();
    }

    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("--env 0 --mission 2")) << game.Log();
    ASSERT_TRUE(game.ShotUntil(ObjectiveUp)) << game.Log();
    auto full = game.ClickUntil(640, 460, [&](const Picture& p) { return !ObjectiveUp(p); });
    ASSERT_TRUE(full) << game.Log();
    auto emptier = [&](const Picture& p) { return Emptier(*full, p); };
    auto refilled = [&](const Picture& p) { return Refilled(*full, p); };
    auto fire = [&] {
        return game.Drag(kFireButton[0], kFireButton[1], kFireButton[0], kFireButton[1]) &&
               game.ShotUntil(emptier, 20);
    };

    // The on-screen RELOAD answers where it was dragged to.
    ASSERT_TRUE(fire()) << "the on-screen FIRE did not shoot\n" << game.Log();
    ASSERT_TRUE(game.ClickUntil(kReloadButton[0] + kDragBy, kReloadButton[1], refilled))
        << "the moved RELOAD did not reload\n"
        << game.Log();

    // R, the reload's key before, does nothing now; K reloads.
    ASSERT_TRUE(fire()) << game.Log();
    ASSERT_TRUE(game.Key("r"));
    for (int i = 0; i < 10; ++i) {
        auto p = game.Shot();
        ASSERT_TRUE(p);
        EXPECT_TRUE(emptier(*p)) << "R still reloads";
    }
    ASSERT_TRUE(game.Key("k"));
    EXPECT_TRUE(game.ShotUntil(refilled)) << "K did not reload\n" << game.Log();
    EXPECT_EQ(game.Close(), 0) << game.Log();
}

TEST_F(ControlsPlayTest, AKeyBoundFromThePauseServesTheMomentTheMissionGoesOn) {
    ASSERT_TRUE(Consented());
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("--env 0 --mission 2 --ad-fill 0")) << game.Log();
    ASSERT_TRUE(game.ShotUntil(ObjectiveUp)) << game.Log();
    auto full = game.ClickUntil(640, 460, [&](const Picture& p) { return !ObjectiveUp(p); });
    ASSERT_TRUE(full) << game.Log();

    // Pause, the settings page, its controls section and the controls page.
    auto paused = [](const Picture& p) { return p.Fraction(kPauseResume, Blue) > 0.6; };
    ASSERT_TRUE(game.KeyUntil("Escape", paused)) << game.Log();
    ASSERT_TRUE(game.ClickUntil(kPauseSettings[0], kPauseSettings[1], [](const Picture& p) {
        return p.Fraction(kLookMark, Yellow) > 0.5;
    })) << game.Log();
    ASSERT_TRUE(game.ClickUntil(kControlsTab[0], kControlsTab[1], [](const Picture& p) {
        return p.Fraction(kControlsMark, Yellow) > 0.5;
    })) << game.Log();
    ASSERT_TRUE(game.ClickUntil(kKeysButton[0], kKeysButton[1], PageUp))
        << "the pause's settings page leads to the controls page\n"
        << game.Log();

    // Esc while the page listens keeps the key and leaves the mission paused.
    auto listening = [](const Picture& p) { return !PageUp(p); };
    ASSERT_TRUE(game.ClickUntil(kReloadKeyCell[0], kReloadKeyCell[1], listening)) << game.Log();
    ASSERT_TRUE(game.Key("Escape"));
    ASSERT_TRUE(game.Logged("Controls: RELOAD keeps R")) << game.Log();
    ASSERT_TRUE(game.ShotUntil(PageUp)) << "Esc took the controls page away\n" << game.Log();

    ASSERT_TRUE(game.ClickUntil(kReloadKeyCell[0], kReloadKeyCell[1], listening)) << game.Log();
    ASSERT_TRUE(game.Key("k"));
    ASSERT_TRUE(game.Logged("Controls: RELOAD: K")) << game.Log();

    // Esc now goes on with the mission and takes the pages away with the pause.
    ASSERT_TRUE(game.KeyUntil("Escape", [&](const Picture& p) {
        return !PageUp(p) && !paused(p);
    })) << game.Log();
    ASSERT_TRUE(game.Drag(kFireButton[0], kFireButton[1], kFireButton[0], kFireButton[1]));
    ASSERT_TRUE(game.ShotUntil([&](const Picture& p) { return Emptier(*full, p); }, 20))
        << "the on-screen FIRE did not shoot\n"
        << game.Log();
    ASSERT_TRUE(game.Key("k"));
    EXPECT_TRUE(game.ShotUntil([&](const Picture& p) { return Refilled(*full, p); }))
        << "K did not reload\n"
        << game.Log();
    EXPECT_EQ(game.Close(), 0) << game.Log();
}

}  // namespace desktoptest
