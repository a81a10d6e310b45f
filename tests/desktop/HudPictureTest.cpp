// The HUD's feedback as a player sees it: the kill marker round the crosshair with "+100"
// beside it, and the bar on the left edge after a shot from the player's left.
#include <gtest/gtest.h>

#include "Picture.h"

namespace desktoptest {

namespace {

// The marker's four ticks, 17 units off the crosshair on the diagonals, and the coins.
constexpr Box kTicks[4] = {{618, 338, 10, 10}, {652, 338, 10, 10}, {652, 372, 10, 10},
                           {618, 372, 10, 10}};
constexpr Box kCoins{686, 324, 90, 32};
// The edges' bars for a shooter on the left and on the right, between the controls.
constexpr Box kLeftBar{6, 220, 14, 200}, kRightBar{1260, 220, 14, 200};

bool Red(const Rgb& c) {
    return c.r > 180 && c.g < 90 && c.b < 90;
}

class HudPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestDisplay().empty()) GTEST_SKIP() << "no display could be started for pictures";
    }
};

}  // namespace

TEST_F(HudPictureTest, AKillShowsTheRedMarkerAndItsCoins) {
    auto kill = Shoot("hit-marker", "--env 0 --mission 3 --scenario " + Scenario("hit_marker.scn"));
    ASSERT_TRUE(kill);
    for (const Box& tick : kTicks) EXPECT_GT(kill->Fraction(tick, Red), 0.2);
    EXPECT_GT(kill->Fraction(kCoins, Yellow), 0.05);
}

TEST_F(HudPictureTest, AShotFromTheLeftLightsTheLeftEdge) {
    auto hit = Shoot("damage-left", "--env 0 --mission 3 --scenario " + Scenario("damage_left.scn"));
    ASSERT_TRUE(hit);
    EXPECT_GT(hit->Fraction(kLeftBar, Red), 0.8);
    EXPECT_LT(hit->Fraction(kRightBar, Red), 0.2);
}

}  // namespace desktoptest
