// The aimed view as a player sees it: the rifle's sights narrow the field of view (measured on
// the picture, from how much wider the exit door of mission 2's north wall comes out), and the
// sniper rifle's scope shows that door magnified past its edges inside the scope's dark frame.
#include <gtest/gtest.h>

#include <cmath>

#include "Picture.h"

namespace desktoptest {

namespace {

constexpr double kHipFov = 60, kRifleFov = 42;  // degrees, as the level authors them
constexpr Box kDoorRow{0, 400, 1280, 1};        // a row across the door, below the crosshair
constexpr Box kLens{360, 100, 560, 520};        // the scope's lens, below the top banner
constexpr Box kFrameLeft{0, 100, 340, 320}, kFrameRight{940, 560, 340, 40};

bool DoorGreen(const Rgb& c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
bool Dark(const Rgb& c) {
    return c.luminance() < 20;
}

// The vertical field of view that makes `seen` pixels of what `hip` pixels show at the hip.
double FovFrom(double hip, double seen) {
    const double k = std::tan(kHipFov * 0.5 * M_PI / 180.0) * hip / seen;
    return 2.0 * std::atan(k) * 180.0 / M_PI;
}

using AimPictureTest = MissionPictureTest;

}  // namespace

TEST_F(AimPictureTest, TheRiflesSightsNarrowTheViewAndTheSniperScopeMagnifiesPastTheDoor) {
    auto hip = At("aim-hip", "0", "mission_start.scn");
    auto rifle = At("aim-rifle", "0", "aim_rifle.scn");
    auto scope = At("aim-scope", "3", "aim_scope.scn");
    ASSERT_TRUE(hip && rifle && scope);

    const int hipDoor = hip->WidthOf(kDoorRow, DoorGreen);
    const int rifleDoor = rifle->WidthOf(kDoorRow, DoorGreen);
    ASSERT_GT(hipDoor, 100) << "the exit door faces the player at the start";
    EXPECT_NEAR(FovFrom(hipDoor, rifleDoor), kRifleFov, 2.0);

    // Through the scope the door fills the lens: it is magnified more than the lens is wider
    // than the door at the hip, a field of view under 19 degrees.
    EXPECT_GT(scope->Fraction(kLens, DoorGreen), 0.9);
    EXPECT_LT(FovFrom(hipDoor, kLens.w), 19.0);
    EXPECT_GT(scope->Fraction(kFrameLeft, Dark), 0.95) << "the scope's dark frame";
    EXPECT_GT(scope->Fraction(kFrameRight, Dark), 0.5);
}

}  // namespace desktoptest
