#pragma once
// Pictures of the real program for the desktop tests: `outpost --screenshot` run on the test
// display, and the regions of its PNG measured.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktoptest {

// A rectangle of the picture in pixels, from its top-left corner (as image files count).
struct Box {
    int x, y, w, h;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

class Picture {
public:
    static std::optional<Picture> Load(const std::string& path);

    int width = 0, height = 0;
    Rgb At(int x, int y) const;
    Rgb Mean(Box box) const;
    // Spread of the luminance over the box: near 0 for a flat colour.
    double LuminanceSpread(Box box) const;
    double Fraction(Box box, const std::function<bool(const Rgb&)>& test) const;
    // Rows of the box holding at least one pixel that passes `test`.
    int RowsWith(Box box, const std::function<bool(const Rgb&)>& test) const;
    // From the first to the last column of the box with a pixel that passes `test`; 0 if none.
    int WidthOf(Box box, const std::function<bool(const Rgb&)>& test) const;

private:
    std::vector<unsigned char> rgba_;
};

// The menu's buttons and the game's yellow titles and counts, as the play tests look for them.
bool Blue(const Rgb& c);
bool Yellow(const Rgb& c);
// Pixels of the box whose brightness differs by more than a glyph's edge would blur.
int Changed(const Picture& a, const Picture& b, Box box);

// The display the fixture chose, or empty when there is none (the tests then skip).
std::string TestDisplay();

// Runs `outpost --screenshot` with `arguments`; the picture, or none after a failure that the
// test reports with the program's output.
std::optional<Picture> Shoot(const std::string& name, const std::string& arguments);

std::string Scenario(const std::string& name);
std::string TestContent();

// What the picture tests of a mission start with: skipped without a display, and pictures of
// mission 2 in the desert, facing its exit door, with a gun of the carousel in hand.
class MissionPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestDisplay().empty()) GTEST_SKIP() << "no display could be started for pictures";
    }
    static std::optional<Picture> At(const std::string& name, const std::string& gun,
                                     const std::string& scenario) {
        return Shoot(name, "--env 0 --mission 2 --gun " + gun + " --scenario " + Scenario(scenario));
    }
};

}  // namespace desktoptest
