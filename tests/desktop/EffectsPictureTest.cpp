// The fight's effects as a player sees them in mission 2. A grenade thrown down the yard: a
// few frames after its blast the flash and fireball burn at the foot of the far wall and its
// light is on the bricks; 2 s later only grey smoke hangs there. A long rifle burst at the door
// ahead: the last tracer streaks from the muzzle towards the crosshair, the marks are plain on
// the door once the dust has settled, and 12 s on they have faded.
#include <gtest/gtest.h>

#include "Picture.h"

namespace desktoptest {

namespace {

constexpr Box kFire{600, 400, 100, 40};      // where the grenade lands, at the far wall's foot
constexpr Box kSmoke{600, 320, 80, 100};     // above it, where the smoke rises
constexpr Box kLitWall{520, 330, 50, 40};    // bricks beside the blast
// The door round the crosshair, where the burst lands; its lower part, which no round reaches;
// the dark lintel above it. The marks are measured against the two, so that the red of a hit
// the player takes meanwhile, which tints the whole screen, does not count.
constexpr Box kShotAt{615, 325, 60, 70}, kDoorBelow{575, 440, 130, 60}, kLintel{580, 265, 120, 12};
// Two stretches of the way from the rifle's muzzle to the crosshair.
constexpr Box kTracer[2] = {{664, 334, 14, 12}, {724, 414, 16, 20}};

bool Fire(const Rgb& c) {
    return c.r > 240 && c.g > 180;
}
bool Grey(const Rgb& c) {
    return c.r - c.b < 12 && c.luminance() > 60;
}
// Yellow light over the green door or the red bricks.
bool Streak(const Rgb& c) {
    return c.r + c.g - c.b > 250;
}

// How much darker the door is where the burst landed, as a share of the lintel's darkness.
double Marked(const Picture& p) {
    const double door = p.Mean(kDoorBelow).luminance();
    return (door - p.Mean(kShotAt).luminance()) / (door - p.Mean(kLintel).luminance());
}

using EffectsPictureTest = MissionPictureTest;

}  // namespace

TEST_F(EffectsPictureTest, ABlastFlashesAndBurnsLightsTheWallThenLeavesSmoke) {
    auto blast = At("effects-blast", "0", "blast.scn");
    auto smoke = At("effects-smoke", "0", "blast_smoke.scn");
    ASSERT_TRUE(blast && smoke);
    EXPECT_GT(blast->Fraction(kFire, Fire), 0.5) << "the flash and the fireball";
    EXPECT_GT(blast->Mean(kLitWall).r, 1.3 * smoke->Mean(kLitWall).r) << "the blast's light";
    EXPECT_LT(smoke->Fraction(kFire, Fire), 0.02) << "the fire is out";
    EXPECT_GT(smoke->Fraction(kSmoke, Grey), 0.5) << "grey smoke over the red bricks";
}

TEST_F(EffectsPictureTest, ABurstLeavesATracerAndMarksThatFade) {
    auto before = At("effects-before", "0", "mission_start.scn");
    auto burst = At("effects-burst", "0", "burst.scn");
    auto marks = At("effects-marks", "0", "burst_marks.scn");
    auto later = At("effects-marks-later", "0", "burst_later.scn");
    ASSERT_TRUE(before && burst && marks && later);
    for (const Box& b : kTracer) {
        EXPECT_GT(burst->Fraction(b, Streak), 0.05) << "the tracer";
        EXPECT_EQ(before->Fraction(b, Streak), 0);
    }
    EXPECT_LT(Marked(*before), 0.01);
    const double marked = Marked(*marks), faded = Marked(*later);
    EXPECT_GT(marked, 0.05) << "the marks darken the door";
    EXPECT_GT(faded, 0.015) << "still there at 12 s";
    EXPECT_LT(faded, 0.7 * marked) << "but fading";
}

}  // namespace desktoptest
