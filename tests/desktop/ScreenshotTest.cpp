// What a player sees, checked on pictures of the real program under a display with software
// OpenGL. Each test looks at the regions it is about, not at whole pictures, so a change of
// font hinting or pattern detail elsewhere does not break it.
#include <gtest/gtest.h>

#include "Picture.h"

namespace desktoptest {

namespace {

// Regions of a 1280 x 720 picture of mission 2 at its start: the player faces the north wall
// with its exit door; the on-screen controls keep to the edges.
constexpr Box kWall{380, 250, 160, 240};
constexpr Box kFloor{380, 560, 500, 140};
constexpr Box kSky{180, 50, 160, 60};  // between the mission title and the top banner

// Regions of the pause and result panels (the level's canvas at its reference size).
constexpr Box kButtonRows[3] = {{520, 272, 240, 56}, {520, 356, 240, 56}, {520, 440, 240, 56}};
constexpr Box kTitle{290, 150, 700, 80};
constexpr Box kReward{440, 225, 400, 50};

bool Red(const Rgb& c) {
    return c.r > 180 && c.g < 90 && c.b < 90;
}
bool Ink(const Rgb& c) {
    return c.luminance() > 170;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestDisplay().empty()) GTEST_SKIP() << "no display could be started for pictures";
    }

    std::optional<Picture> MissionStart(int env) {
        return Shoot("start-env" + std::to_string(env), "--env " + std::to_string(env) +
                                                            " --mission 2 --scenario " +
                                                            Scenario("mission_start.scn"));
    }
};

}  // namespace

TEST_F(PictureTest, DesertAndSnowMissionsShowTheSurfacesTheDressingSwaps) {
    auto desert = MissionStart(0), snow = MissionStart(1);
    ASSERT_TRUE(desert && snow);
    ASSERT_EQ(desert->width, 1280);
    ASSERT_EQ(desert->height, 720);
    // Sun-baked brick against frosted grey stone.
    Rgb desertWall = desert->Mean(kWall), snowWall = snow->Mean(kWall);
    EXPECT_GT(desertWall.r - desertWall.b, 40) << "desert bricks are warm";
    EXPECT_LT(snowWall.r - snowWall.b, 10) << "snow bricks are cold";
    // Sand against packed snow.
    Rgb desertFloor = desert->Mean(kFloor), snowFloor = snow->Mean(kFloor);
    EXPECT_GT(desertFloor.r - desertFloor.b, 60);
    EXPECT_GT(snowFloor.luminance(), 200);
    EXPECT_GT(snowFloor.luminance(), desertFloor.luminance() + 20);
    // A blue sky against the overcast of the snow's fog.
    Rgb desertSky = desert->Mean(kSky), snowSky = snow->Mean(kSky);
    EXPECT_GT((desertSky.b - desertSky.r) - (snowSky.b - snowSky.r), 25);
    // The bricks' joints and the tiles' grout make patterns, not flat colour.
    EXPECT_GT(desert->LuminanceSpread(kWall), 8);
    EXPECT_GT(snow->LuminanceSpread(kWall), 8);
}

TEST_F(PictureTest, PauseAndResultPanelsCoverTheViewWithTheirOwnButtons) {
    auto running = MissionStart(0);
    ASSERT_TRUE(running);
    const struct {
        const char* name;
        bool thirdButton;        // pause: Main Menu; failure: Extra Time; success has two
        bool reward;             // "+500 coins" in yellow
        int titleMin, titleMax;  // pixels of title ink: "PAUSED" is the shortest
        int shift;               // success keeps left of the medium rectangle at the right
    } cases[] = {
        {"pause", true, false, 140, 260, 0},
        {"success", false, true, 350, 450, -270},
        {"failure", true, false, 320, 419, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = Shoot(
            c.name, "--env 0 --mission 2 --scenario " + Scenario(std::string(c.name) + ".scn"));
        ASSERT_TRUE(panel);
        EXPECT_LT(panel->Mean(kFloor).luminance(), 0.35 * running->Mean(kFloor).luminance())
            << "the panel darkens the view behind it";
        const auto shifted = [&c](Box b) {
            b.x += c.shift;
            return b;
        };
        EXPECT_GT(panel->Fraction(shifted(kButtonRows[0]), Blue), 0.6);
        EXPECT_GT(panel->Fraction(shifted(kButtonRows[1]), Blue), 0.6);
        EXPECT_EQ(panel->Fraction(shifted(kButtonRows[2]), Blue) > 0.6, c.thirdButton);
        EXPECT_EQ(panel->Fraction(shifted(kReward), Yellow) > 0.01, c.reward);
        int title = panel->WidthOf(shifted(kTitle), Ink);
        EXPECT_GE(title, c.titleMin);
        EXPECT_LE(title, c.titleMax);
    }
}

TEST_F(PictureTest, CutSceneFlyoverShowsTheMapFromAbove) {
    auto flyover = Shoot("cutscene", "--env 0 --mission 1 --scenario " + Scenario("cutscene.scn"));
    ASSERT_TRUE(flyover);
    // From high over the yard: sand tiles fill the lower half of the view, end to end, and the
    // crates and walls on it make a scene, not the blinded camera's flat background.
    const Box lower{0, 380, 1280, 240}, view{0, 0, 1280, 620};
    const Rgb sand = flyover->Mean(lower);
    EXPECT_GT(sand.r - sand.b, 60) << "the floor of the desert yard";
    EXPECT_GT(flyover->Fraction(lower, [](const Rgb& c) { return c.r > 150 && c.r > c.b + 50; }),
              0.6);
    EXPECT_GT(flyover->LuminanceSpread(view), 20.0);
    // The sky over the far wall, beside the top banner.
    const Box top{0, 100, 200, 40};
    const Rgb sky = flyover->Mean(top);
    EXPECT_GT((sky.b - sky.r) - (sand.b - sand.r), 40) << "a cool sky over the warm sand";
}

TEST_F(PictureTest, APicturedScenarioCanHandThePlayerToTheBot) {
    auto bot = Shoot("autoplay", "--env 0 --mission 2 --scenario " + Scenario("autoplay.scn"));
    ASSERT_TRUE(bot);
    EXPECT_GT(bot->LuminanceSpread(kFloor), 1.0) << "the level is drawn behind the bot";
}

TEST_F(PictureTest, RichTextLabelDrawsItsColourAndSizeTags) {
    auto labels = Shoot("labels", "--content " + TestContent());
    ASSERT_TRUE(labels);
    // Both labels hold the same colour tag; only the rich one reads it.
    const Box rich{90, 130, 1100, 160}, raw{90, 430, 1100, 160};
    EXPECT_GT(labels->Fraction(rich, Red), 0.002);
    EXPECT_EQ(labels->Fraction(raw, Red), 0.0);
    // <size=96> makes its line more than twice as tall as the 40-unit label's.
    int richRows = labels->RowsWith(rich, Ink), rawRows = labels->RowsWith(raw, Ink);
    EXPECT_GT(rawRows, 20);
    EXPECT_GT(richRows, 2 * rawRows);
    // Shown as typed, the tags take room: the raw label runs wider than "RED plain".
    EXPECT_GT(labels->WidthOf(raw, Ink), 500);
}

}  // namespace desktoptest
