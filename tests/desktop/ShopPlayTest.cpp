// The gun shop in the real window (PlayWindow.h): a click opens it from the main panel, a slot
// button shows its gun and price, and the two keys a tester uses act through the real
// keyboard: P adds 1000 cash under the player's eyes, N empties the saved progress and the menu
// starts again as on a first visit, asking for a name.
#include <gtest/gtest.h>

#include "PlayWindow.h"

namespace desktoptest {

namespace {

// Regions of the menu at its reference size, 1280 x 720.
constexpr Box kAgree{680, 430, 240, 40};  // the splash's consent button
constexpr Box kPlay{500, 335, 280, 60};   // the main panel's PLAY
constexpr Box kStand{360, 195, 440, 250};
constexpr Box kCash{950, 440, 140, 30};
constexpr Box kPrice{480, 450, 200, 40};
constexpr Box kProfileField{440, 250, 400, 40};

bool Gold(const Rgb& c) {
    return c.r > 200 && c.g > 160 && c.b < 120;
}
bool White(const Rgb& c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool Backdrop(const Rgb& c) {
    return c.luminance() > 110;
}

}  // namespace

using ShopPlayTest = PlayWindowTest;

TEST_F(ShopPlayTest, TheShopTakesClicksAndItsKeysInTheWindow) {
    Window game(display.name(), dir);
    ASSERT_TRUE(game.Open("--ad-fill 0")) << game.Log();

    ASSERT_TRUE(game.ShotUntil([](const Picture& p) { return p.Fraction(kAgree, Blue) > 0.6; }))
        << game.Log();
    ASSERT_TRUE(game.Click(800, 450));
    auto main = game.ShotUntil([](const Picture& p) { return p.Fraction(kPlay, Blue) > 0.6; }, 80);
    ASSERT_TRUE(main) << game.Log();

    auto shop = game.ClickUntil(640, 540, [](const Picture& p) {
        return p.Fraction(kStand, Backdrop) > 0.5;
    });
    ASSERT_TRUE(shop) << game.Log();
    const int noCash = shop->WidthOf(kCash, Gold);  // "0"
    EXPECT_GT(noCash, 0);

    ASSERT_TRUE(game.Key("p"));
    auto richer = game.ShotUntil([&](const Picture& p) { return p.WidthOf(kCash, Gold) > 2 * noCash; });
    ASSERT_TRUE(richer) << "P shows 1000 cash\n" << game.Log();

    // The AK47's slot: its gun on the stand and its price under it.
    auto ak = game.ClickUntil(250, 384, [](const Picture& p) {
        return p.Fraction(kPrice, Gold) > 0.05;
    });
    ASSERT_TRUE(ak) << game.Log();

    // N: nothing saved is left, so the reloaded menu asks for a name again.
    ASSERT_TRUE(game.Key("n"));
    auto fresh = game.ShotUntil(
        [](const Picture& p) { return p.Fraction(kProfileField, White) > 0.8; });
    ASSERT_TRUE(fresh) << "N starts the menu afresh\n" << game.Log();
    EXPECT_LT(fresh->Fraction(kStand, Backdrop), 0.5) << "the shop is closed";
    game.Close();
}

}  // namespace desktoptest
