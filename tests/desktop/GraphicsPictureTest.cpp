// The settings page's look and graphics as the player sees them: a field of view of 90 shows the
// exit door of mission 2's north wall as narrow as that angle makes it; seen from above, shadows
// off light the ground the crates and walls shaded; the least detail draws the round shapes in
// view coarser and leaves the rest of the picture as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "Picture.h"

namespace desktoptest {

namespace {

constexpr Box kDoorRow{0, 400, 1280, 1};  // a row across the door, below the crosshair
constexpr Box kGround{0, 360, 1280, 360};  // the lower half of the flyover's view
constexpr Box kWhole{0, 0, 1280, 720};

// Pixels of the box much lighter, and much darker, in `after` than in `before`.
struct Lighter {
    int lighter = 0, darker = 0;
};
Lighter Compare(const Picture& before, const Picture& after, Box box) {
    Lighter n;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const double d = after.At(x, y).luminance() - before.At(x, y).luminance();
            n.lighter += d > 20 ? 1 : 0;
            n.darker += d < -20 ? 1 : 0;
        }
    return n;
}

// What a setting changes in the picture of a moment: the scenarios `before` and `after` run on
// a desert mission, and the pixels of `box` one lights differently from the other; none when a
// picture could not be taken.
std::optional<Lighter> Change(int mission, const std::string& before, const std::string& after,
                              Box box) {
    const std::string run = "--env 0 --mission " + std::to_string(mission) + " --scenario ";
    auto a = Shoot(before, run + Scenario(before));
    auto b = Shoot(after, run + Scenario(after));
    if (!a || !b) return std::nullopt;
    return Compare(*a, *b, box);
}

bool DoorGreen(const Rgb& c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}

double Tan(double degrees) {
    return std::tan(degrees * 0.5 * M_PI / 180.0);
}

using GraphicsPictureTest = MissionPictureTest;

}  // namespace

TEST_F(GraphicsPictureTest, AWiderFieldOfViewShowsTheDoorNarrowerByItsAngle) {
    auto hip = At("settings-fov60", "0", "mission_start.scn");
    auto wide = At("settings-fov90", "0", "settings_wide.scn");
    ASSERT_TRUE(hip && wide);
    const int at60 = hip->WidthOf(kDoorRow, DoorGreen);
    const int at90 = wide->WidthOf(kDoorRow, DoorGreen);
    ASSERT_GT(at60, 100) << "the exit door faces the player at the start";
    // What spans w pixels at one angle spans w * tan(a/2) / tan(b/2) at the other.
    EXPECT_NEAR(double(at90), at60 * Tan(60) / Tan(90), 6.0);
}

TEST_F(GraphicsPictureTest, ShadowsOffLightTheGroundTheyShaded) {
    const auto off = Change(1, "cutscene.scn", "settings_no_shadows.scn", kGround);
    ASSERT_TRUE(off);
    // Where the crates' and walls' shadows fell the ground is lit now; nowhere is it darker.
    EXPECT_GT(off->lighter, 2000) << "the shadows were there to go";
    EXPECT_LT(off->darker, off->lighter / 20);
}

TEST_F(GraphicsPictureTest, TheLeastDetailDrawsTheRoundShapesCoarser) {
    const auto d = Change(3, "hit_marker.scn", "settings_low_detail.scn", kWhole);
    ASSERT_TRUE(d);
    // The same moment of the same run: only the outlines of the round shapes (the muzzle's
    // flash, the soldier's limbs) can differ.
    EXPECT_GT(d->lighter + d->darker, 100) << "nothing is drawn differently";
    EXPECT_LT(d->lighter + d->darker, 1280 * 720 / 50) << "more than the round shapes changed";
}

}  // namespace desktoptest
