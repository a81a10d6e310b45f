// The weapon panel as a player sees it: the gun in hand, an owned gun and the locked ones each
// look different, and the lock pressed on one is answered in yellow over the panel.
#include <gtest/gtest.h>

#include "Picture.h"

namespace desktoptest {

namespace {

// The panel's five gun buttons (170 x 90, 180 apart, at the reference size) and the notice.
constexpr Box kGun[5] = {{205, 385, 150, 70}, {385, 385, 150, 70}, {565, 385, 150, 70},
                         {745, 385, 150, 70}, {925, 385, 150, 70}};
constexpr Box kNotice{430, 230, 420, 46};  // above the panel's title

bool Green(const Rgb& c) {
    return c.g > 120 && c.g > c.r + 50 && c.g > c.b + 50;
}
}  // namespace

TEST(WeaponPanelPictureTest, EachGunShowsHeldOwnedOrLockedAndALockedPressIsAnswered) {
    if (TestDisplay().empty()) GTEST_SKIP() << "no display could be started for pictures";
    auto panel = Shoot("weapon-panel",
                       "--env 0 --mission 2 --scenario " + Scenario("weapon_panel.scn"));
    ASSERT_TRUE(panel);
    EXPECT_GT(panel->Fraction(kGun[0], Green), 0.6) << "the rifle in hand";
    EXPECT_GT(panel->Fraction(kGun[1], Blue), 0.6) << "the SMG owned";
    for (int locked : {2, 3, 4}) {
        SCOPED_TRACE(locked);
        EXPECT_LT(panel->Fraction(kGun[locked], Green), 0.05);
        EXPECT_LT(panel->Fraction(kGun[locked], Blue), 0.05);
        EXPECT_LT(panel->Mean(kGun[locked]).luminance(), panel->Mean(kGun[1]).luminance());
    }
    EXPECT_GT(panel->Fraction(kNotice, Yellow), 0.03) << "the answer to the locked sniper";
}

}  // namespace desktoptest
