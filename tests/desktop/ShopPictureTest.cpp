// The menu's sellers, profile panel and ranking board as a player sees them: the guns drawn on
// their turning stands, the price of a locked gun, the shop's bars, the pictures for sale and
// the player's green row. Regions are of 1280 x 720 pictures (the menu's reference size).
#include <gtest/gtest.h>

#include "Picture.h"

namespace desktoptest {

namespace {

bool Gunmetal(const Rgb& c) {
    return c.luminance() < 70;
}
bool Gold(const Rgb& c) {
    return c.r > 200 && c.g > 170 && c.b < 120;
}
bool Red(const Rgb& c) {
    return c.r > 150 && c.g < 90 && c.b < 80;
}
bool Green(const Rgb& c) {
    return c.g > 200 && c.r < 60 && c.b < 60;
}
bool Skin(const Rgb& c) {
    return c.r > 130 && c.r > c.g + 20 && c.g > c.b + 10;
}
bool Sky(const Rgb& c) {
    return c.luminance() > 110;
}

class ShopPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestDisplay().empty()) GTEST_SKIP() << "no display could be started for pictures";
    }
    std::optional<Picture> Menu(const char* scenario) {
        return Shoot(scenario, std::string("--scenario ") + Scenario(std::string(scenario) + ".scn"));
    }
};

// A gun stand: a light backdrop with a dark gun on it, as wide as a gun seen from the side.
void ExpectGunOnStand(const Picture& p, Box stand, int minWidth) {
    EXPECT_GT(p.Fraction(stand, Sky), 0.5) << "the stand's backdrop";
    EXPECT_GT(p.Fraction(stand, Gunmetal), 0.01) << "a gun on the stand";
    EXPECT_GT(p.WidthOf(stand, Gunmetal), minWidth);
}

}  // namespace

TEST_F(ShopPictureTest, MissionGunTurnsOnItsStandWithThePriceOfALockedGun) {
    auto now = Menu("shop_gun_panel"), later = Menu("shop_gun_panel_later");
    ASSERT_TRUE(now && later);
    const Box stand{300, 205, 460, 220};
    ExpectGunOnStand(*now, stand, 60);
    // The stand turned the gun in between: it shows another width.
    EXPECT_GT(std::abs(now->WidthOf(stand, Gunmetal) - later->WidthOf(stand, Gunmetal)), 8);
    EXPECT_GT(now->Fraction({920, 418, 120, 40}, Gold), 0.03) << "the price, 2000";
    EXPECT_GT(now->Fraction({660, 576, 240, 60}, [](const Rgb& c) {
        return c.g > 130 && c.r < 100;
    }), 0.6) << "BUY in place of NEXT";
    EXPECT_GT(now->Fraction({420, 446, 100, 20}, Red), 0.1) << "the SMG's lock badge";
}

TEST_F(ShopPictureTest, SixSlotShopShowsTheSlotsGunNameAndBars) {
    auto shop = Menu("shop_six_slots");
    ASSERT_TRUE(shop);
    ExpectGunOnStand(*shop, {360, 195, 440, 250}, 150);
    EXPECT_GT(shop->Fraction({790, 165, 300, 50}, Gold), 0.03) << "the name AK47";
    // The bars fill to the slot's values: damage 0.7, scope 0.8 of a 204-pixel bar.
    EXPECT_NEAR(shop->WidthOf({886, 339, 204, 12}, Gold), 0.7 * 204, 6);
    EXPECT_NEAR(shop->WidthOf({886, 374, 204, 12}, Gold), 0.8 * 204, 6);
    EXPECT_GT(shop->Fraction({480, 450, 200, 40}, Gold), 0.05) << "the price label, 7000";
    EXPECT_GT(shop->Fraction({800, 490, 40, 40}, Red), 0.3) << "the lock on BUY";
}

TEST_F(ShopPictureTest, LockerShowsItsLockedGunWithLockAndPrice) {
    auto locker = Menu("shop_locker");
    ASSERT_TRUE(locker);
    ExpectGunOnStand(*locker, {360, 210, 560, 220}, 40);
    EXPECT_GT(locker->Fraction({374, 224, 110, 34}, Red), 0.5) << "LOCKED";
    EXPECT_GT(locker->Fraction({410, 470, 220, 40}, Gold), 0.02) << "the price, $500";
    EXPECT_GT(locker->Fraction({900, 160, 130, 40}, Gold), 0.05) << "the gold, $ 1000";
}

TEST_F(ShopPictureTest, ProfilePanelDrawsSixPicturesAndMarksThePictureOnShow) {
    auto profile = Menu("shop_profile");
    ASSERT_TRUE(profile);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Box face{338 + 105 * i, 342, 80, 76};
        EXPECT_GT(profile->Fraction(face, Skin), 0.05) << "a face";
        EXPECT_GT(profile->LuminanceSpread(face), 15);
    }
    // The pictures differ: each backdrop has a colour of its own.
    EXPECT_GT(std::abs(profile->At(342, 344).b - profile->At(447, 344).b), 30);
    EXPECT_GT(profile->Fraction({547, 430, 80, 5}, Gold), 0.6) << "the mark under picture 2";
    EXPECT_EQ(profile->Fraction({337, 430, 80, 5}, Gold), 0.0);
    EXPECT_GT(profile->Fraction({895, 145, 110, 30}, Gold), 0.05) << "its price, 1000";
}

TEST_F(ShopPictureTest, BoardPutsThePlayersGreenRowLastWithRivalsAbove) {
    auto board = Menu("shop_board");
    ASSERT_TRUE(board);
    EXPECT_GT(board->Fraction({300, 528, 680, 20}, Green), 0.6) << "the player's row";
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        const Box line{300, 222 + 34 * row, 680, 20};
        EXPECT_EQ(board->Fraction(line, Green), 0.0);
        EXPECT_GT(board->Fraction({400, 222 + 34 * row, 200, 20}, [](const Rgb& c) {
            return c.luminance() > 170;
        }), 0.02) << "a rival's name";
        EXPECT_GT(board->Fraction({900, 222 + 34 * row, 90, 20}, Gold), 0.05) << "a score";
    }
}

}  // namespace desktoptest
