/*
 * Runs the game in screenshot mode and measures the picture it leaves behind. Shoot builds a shell
 * command, waits for it to finish and hands the PNG to Load, which keeps the pixels as RGBA bytes.
 * The box measures walk those pixels through Each, which clips the box to the picture, and read
 * them with At. Changed compares two pictures without that clipping.
 */
#include "Picture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktoptest {

namespace fs = std::filesystem;

std::optional<Picture> Picture::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb_image deliver RGBA whatever the file holds, which the four-byte stride in At
    // relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba_.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return p;
}

// Rows lie one after another from the top: in a picture 1280 wide, pixel (2, 1) starts at byte
// (1280 + 2) * 4 = 5128. Nothing is range-checked, so x and y must lie inside the picture.
Rgb Picture::At(int x, int y) const {
    const unsigned char* px = &rgba_[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {double(px[0]), double(px[1]), double(px[2])};
}

namespace {
template <typename F>
void Each(const Picture& p, Box b, F&& f) {
    // A box reaching past an edge is cut to the picture: x = -5 with w = 10 visits columns 0 to 4.
    // One wholly outside calls f for no pixel, so callers must handle a count of zero.
    for (int y = std::max(0, b.y); y < std::min(p.height, b.y + b.h); ++y)
        for (int x = std::max(0, b.x); x < std::min(p.width, b.x + b.w); ++x) f(x, y, p.At(x, y));
}
}  // namespace

Rgb Picture::Mean(Box box) const {
    Rgb sum;
    double n = 0;
    Each(*this, box, [&](int, int, const Rgb& c) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        ++n;
    });
    return n > 0 ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{};
}

double Picture::LuminanceSpread(Box box) const {
    double sum = 0, square = 0, n = 0;
    Each(*this, box, [&](int, int, const Rgb& c) {
        sum += c.luminance();
        square += c.luminance() * c.luminance();
        ++n;
    });
    if (n == 0) return 0;
    double mean = sum / n;
    // Standard deviation as the mean of squares less the square of the mean: half the pixels at 0
    // and half at 200 give sqrt(20000 - 10000) = 100. Rounding can take a flat colour slightly
    // below zero, which would make sqrt return NaN.
    return std::sqrt(std::max(0.0, square / n - mean * mean));
}

double Picture::Fraction(Box box, const std::function<bool(const Rgb&)>& test) const {
    double hits = 0, n = 0;
    Each(*this, box, [&](int, int, const Rgb& c) {
        hits += test(c) ? 1 : 0;
        ++n;
    });
    return n > 0 ? hits / n : 0;
}

int Picture::RowsWith(Box box, const std::function<bool(const Rgb&)>& test) const {
    std::vector<bool> rows(size_t(std::max(0, box.h)), false);
    Each(*this, box, [&](int, int y, const Rgb& c) {
        // Indexed from the box's top, not the picture's; rows that Each clips away stay false.
        rows[size_t(y - box.y)] = rows[size_t(y - box.y)] || test(c);
    });
    return int(std::count(rows.begin(), rows.end(), true));
}

int Picture::WidthOf(Box box, const std::function<bool(const Rgb&)>& test) const {
    int first = INT32_MAX, last = -1;
    Each(*this, box, [&](int x, int, const Rgb& c) {
        if (!test(c)) return;
        first = std::min(first, x);
        last = std::max(last, x);
    });
    // Gaps count too: matches in columns 10 and 14 alone give 5.
    return last < 0 ? 0 : last - first + 1;
}

bool Blue(const Rgb& c) {
    // The margin over red keeps out white and light greys, whose blue is high as well.
    return c.b > 150 && c.b > c.r + 60;
}

bool Yellow(const Rgb& c) {
    return c.r > 200 && c.g > 160 && c.b < 120;
}

// Both pictures are read at the same coordinates, so the box must lie inside each of them.
int Changed(const Picture& a, const Picture& b, Box box) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            n += std::abs(a.At(x, y).luminance() - b.At(x, y).luminance()) > 60 ? 1 : 0;
    return n;
}

std::string TestDisplay() {
    std::ifstream in(DESKTOP_DISPLAY_FILE);
    std::string display;
    in >> display;
    // A missing or empty file also yields an empty string, as nothing is read into it.
    return display == "none" ? "" : display;
}

std::string Scenario(const std::string& name) {
    return (fs::path(OUTPOST_TEST_DIR) / "desktop/scenarios" / name).string();
}

std::string TestContent() {
    return (fs::path(OUTPOST_TEST_DIR) / "desktop/content").string();
}

std::optional<Picture> Shoot(const std::string& name, const std::string& arguments) {
    // Beside the build's display file, so that parallel builds keep apart and a person can
    // look at what the tests saw; under the test's name, as tests run in parallel.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::path(DESKTOP_DISPLAY_FILE).parent_path() / "pictures" /
                         (test ? test->name() : "any") / name;
    // Clears the last run's shot.png so that it can't pass for a new one. Two calls in one test
    // need different names, or the second deletes the first's files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string png = (dir / "shot.png").string(), log = (dir / "log.txt").string();
    std::ostringstream command;
    // Mesa's software driver leaves a few allocations behind at exit; they are not the game's,
    // and a sanitizer build would otherwise fail every picture on them.
    command << "DISPLAY='" << TestDisplay()
            << "' LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 '" << OUTPOST_BINARY
            << "' --screenshot '" << png << "' --data-dir '" << (dir / "data").string() << "' "
            << arguments << " > '" << log << "' 2>&1";
    const int status = std::system(command.str().c_str());
    std::optional<Picture> picture = status == 0 ? Picture::Load(png) : std::nullopt;
    if (!picture) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        // Marks the test failed without stopping it, so the caller still has to check the returned
        // optional.
        ADD_FAILURE() << "outpost --screenshot " << arguments << " gave no picture (status "
                      << status << "):\n"
                      << text.str();
    }
    return picture;
}

}  // namespace desktoptest
