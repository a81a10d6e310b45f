/*
 * Builds a small canvas tree and compares the screen rectangles it yields at several screen sizes
 * with worked-out numbers. The fixture rebuilds canvas, panel and button for each test, and
 * GetScreenRect takes the screen size as an argument, so one tree can be measured at many sizes. A
 * child's place depends on its parent's rectangle, so the button's expected numbers check the
 * panel and the canvas scale as well. The last test leaves the tree aside and checks how an
 * image's fill amount is clamped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct LayoutTest : ::testing::Test {
    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;   // stretched over the canvas, 20 units in on every side
    RectTransform* button = nullptr;  // 160 x 60 at the panel's bottom-right corner

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        engine.StartRun(1);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        canvas->referenceResolution = {800, 600};
        panel = GameObject::Create("Panel", root->transform())->AddComponent<RectTransform>();
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        // With the anchors at opposite corners the size is a difference from the parent's: 800 -
        // 40 = 760 wide, 600 - 40 = 560 high.
        panel->sizeDelta = {-40, -40};
        button = GameObject::Create("Next", panel->transform())->AddComponent<RectTransform>();
        button->anchorMin = button->anchorMax = {1, 0};
        // The pivot is the button's own bottom-right corner, so the offset below places that
        // corner and the button grows left and up from it.
        button->pivot = {1, 0};
        button->anchoredPosition = {-10, 10};
        button->sizeDelta = {160, 60};
    }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(LayoutTest, AtTheReferenceResolutionUnitsArePixels) {
    ExpectRect(panel->GetScreenRect({800, 600}), 20, 20, 760, 560);
    // The panel's bottom-right corner is (780, 20). The offset puts the pivot at (770, 30), and
    // the width of 160 puts the left edge at 610.
    ExpectRect(button->GetScreenRect({800, 600}), 610, 30, 160, 60);
}

TEST_F(LayoutTest, TwiceTheScreenScalesTheWholeTree) {
    ExpectRect(panel->GetScreenRect({1600, 1200}), 40, 40, 1520, 1120);
    ExpectRect(button->GetScreenRect({1600, 1200}), 1220, 60, 320, 120);
}

TEST_F(LayoutTest, AWiderScreenBalancesWidthAndHeight) {
    // 1600 x 600 is twice as wide, as high: halfway in log space gives a scale of sqrt(2).
    float s = std::sqrt(2.0f);
    Rect r = button->GetScreenRect({1600, 600});
    // From the right edge: the panel's inset of 20, the button's offset of 10 and its width of
    // 160, each scaled.
    ExpectRect(r, 1600 - 20 * s - 10 * s - 160 * s, 30 * s, 160 * s, 60 * s);
}

TEST_F(LayoutTest, WithoutAReferenceResolutionUnitsStayPixels) {
    canvas->referenceResolution = {0, 0};
    // At scale 1 the left edge is 1600 - 20 - 10 - 160 = 1410.
    ExpectRect(button->GetScreenRect({1600, 1200}), 1410, 30, 160, 60);
}

TEST_F(LayoutTest, FixedSizeElementCentredOnItsAnchor) {
    auto* icon = GameObject::Create("Icon", panel->transform())->AddComponent<RectTransform>();
    icon->anchoredPosition = {0, 100};
    // Anchors, pivot and size keep their defaults. The panel's centre is (400, 300), so the icon's
    // centre is (400, 400) and its edges lie 50 units away.
    ExpectRect(icon->GetScreenRect({800, 600}), 350, 350, 100, 100);
    EXPECT_TRUE(icon->GetScreenRect({800, 600}).Contains({400, 400}));
    EXPECT_FALSE(icon->GetScreenRect({800, 600}).Contains({400, 300}));
}

TEST(Image, FillAmountStaysInsideZeroToOneHoweverItIsWritten) {
    Image image;
    // The amount starts at 1, so this writes 1.5 and must read back as 1.
    image.fillAmount = image.fillAmount + 0.5f;
    EXPECT_EQ(float(image.fillAmount), 1.0f);
    image.fillAmount = -2;
    EXPECT_EQ(float(image.fillAmount), 0.0f);
    image.fillAmount = std::nanf("");
    EXPECT_EQ(float(image.fillAmount), 0.0f);
    const FieldDesc* f = TypeOf<Image>().FindField("fillAmount");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->set(&image, Value(0.25f)));
    EXPECT_EQ(float(image.fillAmount), 0.25f);
    // An integer written through the field description is accepted, then clamped like a direct
    // assignment.
    EXPECT_TRUE(f->set(&image, Value(3)));
    EXPECT_EQ(ToString(f->get(&image)), "1");
}

}  // namespace
