// Filled images: the part of the rectangle a fill amount shows, by fill method and origin.
#include <gtest/gtest.h>

#include "engine/render/gl/UiPass.h"

using namespace engine;
using engine::gl::FillPolygon;

namespace {

float Area(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

Vector2 Centroid(const std::vector<Vector2>& p) {
    Vector2 c(0, 0);
    for (const Vector2& v : p) c += v;
    return c / float(p.size());
}

const Rect kBar{0, 0, 200, 100};  // centred on (100, 50)

}  // namespace

TEST(FillTest, LinearFillsGrowFromTheirOrigin) {
    const struct {
        FillMethod method;
        int origin;
        Vector2 centre;  // of the visible part at 0.25
    } cases[] = {
        {FillMethod::Horizontal, 0, {25, 50}},
        {FillMethod::Horizontal, 1, {175, 50}},
        {FillMethod::Vertical, 0, {100, 12.5f}},
        {FillMethod::Vertical, 1, {100, 87.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.method) * 10 + c.origin);
        auto part = FillPolygon(kBar, c.method, 0.25f, c.origin, true);
        EXPECT_NEAR(Area(part), 5000, 1);
        EXPECT_NEAR(Centroid(part).x, c.centre.x, 0.01f);
        EXPECT_NEAR(Centroid(part).y, c.centre.y, 0.01f);
    }
    EXPECT_TRUE(FillPolygon(kBar, FillMethod::Horizontal, 0, 0, true).empty());
}

TEST(FillTest, RadialFillSweepsItsShareOfTheRectangleInItsDirection) {
    const struct {
        float amount;
        int origin;
        bool clockwise;
        float area;
        float side;  // sign of the visible part's x from the centre; 0: either
    } cases[] = {
        {0.25f, 0, true, 5000, -1},  // from the bottom, clockwise on screen: towards the left
        {0.25f, 0, false, 5000, 1},
        {0.5f, 2, true, 10000, 1},  // from the top clockwise: the right half
        {1.0f, 0, true, 20000, 0},  // the corners stay square
        {0.999f, 3, false, 19980, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        auto fan = FillPolygon(kBar, FillMethod::Radial360, c.amount, c.origin, c.clockwise);
        ASSERT_GE(fan.size(), 3u);
        EXPECT_NEAR(Area(fan), c.area, c.area * 0.002f);
        if (c.side != 0) {
            EXPECT_GT((Centroid(fan).x - 100) * c.side, 0);
        }
    }
}
