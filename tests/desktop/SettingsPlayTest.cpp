// The settings page in the real window (PlayWindow.h), with real clicks and key presses: opened
// from the menu's settings panel, a change there shows in the next mission after a restart;
// opened from the pause panel, a change shows the moment the mission goes on, and Esc takes
// the page away with the pause.
#include <gtest/gtest.h>

#include "PlayWindow.h"

namespace desktoptest {

namespace {

// Places at the window's reference size, 1280 x 720.
constexpr Box kMenuPlay{500, 335, 280, 60};
constexpr Box kLookMark{215, 190, 190, 6};     // under the page's LOOK tab
constexpr Box kControlsMark{435, 190, 190, 6};  // under its CONTROLS tab
constexpr Box kComfortMark{655, 190, 190, 6};  // under its COMFORT tab
constexpr Box kObjectiveOk{560, 440, 160, 40};
constexpr Box kPauseResume{520, 272, 240, 56};
constexpr Box kCrosshair{637, 357, 6, 6};
constexpr int kFooterSettingsX = 390, kFooterSettingsY = 682;
constexpr int kAllSettingsX = 800, kAllSettingsY = 465;
constexpr int kComfortTabX = 750, kComfortTabY = 174;
constexpr int kColourUpX = 613, kColourUpY = 239;  // the crosshair colour's "+"
constexpr int kPauseSettingsX = 640, kPauseSettingsY = 552;

bool Green(const Rgb& c) {
    return c.g > 170 && c.r < 140 && c.b < 140;
}
bool Red(const Rgb& c) {
    return c.r > 170 && c.g < 110 && c.b < 110;
}

}  // namespace

using SettingsPlayTest = PlayWindowTest;

TEST_F(SettingsPlayTest, ThePageChangesTheCrosshairFromTheMenuAndFromThePause) {
    ASSERT_TRUE(Consented());
    {
        Window menu(display.name(), dir);
        ASSERT_TRUE(menu.Open("")) << menu.Log();
        ASSERT_TRUE(menu.ShotUntil([](const Picture& p) { return p.Fraction(kMenuPlay, Blue) > 0.6; },
                                   120))
            << menu.Log();
        ASSERT_TRUE(menu.Click(kFooterSettingsX, kFooterSettingsY));
        auto page = menu.ClickUntil(kAllSettingsX, kAllSettingsY, [](const Picture& p) {
            return p.Fraction(kLookMark, Yellow) > 0.5;
        });
        ASSERT_TRUE(page) << "ALL SETTINGS opens the page on its look section\n" << menu.Log();
        // The keyboard walks the sections too: Tab twice is the comfort section.
        ASSERT_TRUE(menu.KeyUntil("Tab", [](const Picture& p) { return p.Fraction(kControlsMark, Yellow) > 0.5; }))
            << "Tab goes from section to section\n" << menu.Log();
        ASSERT_TRUE(menu.KeyUntil("Tab", [](const Picture& p) { return p.Fraction(kComfortMark, Yellow) > 0.5; }))
            << menu.Log();
        ASSERT_TRUE(menu.Click(kColourUpX, kColourUpY));  // white to green
        ASSERT_TRUE(menu.ShotUntil([](const Picture&) { return true; }));
        EXPECT_EQ(menu.Close(), 0);
    }
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("--env 0 --mission 2")) << game.Log();
    auto green = game.ClickUntil(640, 470, [](const Picture& p) {
        return p.Fraction(kObjectiveOk, Blue) < 0.2 && p.Fraction(kCrosshair, Green) > 0.5;
    });
    ASSERT_TRUE(green) << "the crosshair is green after the restart\n" << game.Log();

    ASSERT_TRUE(game.KeyUntil("Escape", [](const Picture& p) { return p.Fraction(kPauseResume, Blue) > 0.6; }))
        << game.Log();
    auto page = game.ClickUntil(kPauseSettingsX, kPauseSettingsY, [](const Picture& p) {
        return p.Fraction(kLookMark, Yellow) > 0.5;
    });
    ASSERT_TRUE(page) << "the pause panel's Settings opens the page\n" << game.Log();
    ASSERT_TRUE(game.ClickUntil(kComfortTabX, kComfortTabY, [](const Picture& p) {
        return p.Fraction(kComfortMark, Yellow) > 0.5;
    }));
    ASSERT_TRUE(game.Click(kColourUpX, kColourUpY));  // green to red
    auto red = game.KeyUntil("Escape", [](const Picture& p) {
        return p.Fraction(kLookMark, Yellow) < 0.1 && p.Fraction(kCrosshair, Red) > 0.5;
    });
    ASSERT_TRUE(red) << "Esc goes on with a red crosshair, the page gone with the pause\n"
                     << game.Log();
    game.Close();
}

}  // namespace desktoptest
