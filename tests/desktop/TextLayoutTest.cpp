// Label layout with a font whose every glyph is 10 px wide per 20 px of size: wrapping, new
// lines, alignment and the height of a line with a bigger run.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/gl/TextLayout.h"

using namespace engine;
using namespace engine::gl;

namespace {

struct FixedMetrics : GlyphMetrics {
    float Advance(FontFace, int px, char32_t) override { return float(px) / 2; }
    float Kerning(FontFace, int, char32_t, char32_t) override { return 0; }
    float Ascent(FontFace, int px) override { return float(px) * 0.8f; }
    float LineHeight(FontFace, int px) override { return float(px) * 1.2f; }
};

struct Line {
    std::string text;
    float x, baseline;
};

// The placed glyphs read back as lines of text.
std::vector<Line> Lines(const std::vector<PlacedGlyph>& glyphs) {
    std::vector<Line> lines;
    for (const PlacedGlyph& g : glyphs) {
        if (lines.empty() || lines.back().baseline != g.baseline)
            lines.push_back({"", g.x, g.baseline});
        lines.back().text += char(g.c);
    }
    return lines;
}

std::vector<Line> Lay(const std::string& text, float width,
                      TextAnchor align = TextAnchor::UpperLeft, float scale = 1) {
    FixedMetrics m;
    TextStyle style;
    style.size = 20;
    return Lines(LayoutText(ParseRichText(text, style), {{0, 0, width, 100}, align, scale}, m));
}

}  // namespace

TEST(TextLayoutTest, WrapsAtSpacesCutsLongWordsAndKeepsNewLines) {
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 200, {"onetwothree"}},     // spaces are not drawn
        {"one two three", 75, {"onetwo", "three"}},  // 7 glyphs fit: "one two"
        {"one two three", 55, {"one", "two", "three"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // no space: cut where it overflows
        {"top\nbottom", 200, {"top", "bottom"}},
        {"a  \nb", 200, {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        for (const Line& l : Lay(c.text, c.width)) got.push_back(l.text);
        EXPECT_EQ(got, c.lines);
    }
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInItsRectangle) {
    // "ab cd" is 50 px wide in a 100 x 100 box; a 20 px line stands 24 px tall, ascent 16.
    const struct {
        TextAnchor align;
        float x, baseline;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 84},
        {TextAnchor::MiddleCenter, 25, 46},
        {TextAnchor::LowerRight, 50, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.align));
        auto lines = Lay("ab cd", 100, c.align);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x, c.x);
        EXPECT_EQ(lines[0].baseline, c.baseline);
    }
}

TEST(TextLayoutTest, BiggerRunRaisesItsLineAndScaleMakesPixels) {
    auto plain = Lay("a\nb", 100), sized = Lay("a\n<size=40>b</size>", 100);
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(sized.size(), 2u);
    // The second line's top is where the first line ends; its ascent follows its size.
    EXPECT_EQ(plain[0].baseline - plain[1].baseline, 24);
    EXPECT_EQ(sized[0].baseline - sized[1].baseline, 24 - 16 + 32);
    FixedMetrics m;
    TextStyle style;
    style.size = 20;
    auto glyphs =
        LayoutText(ParseRichText("ab", style), {{0, 0, 100, 100}, TextAnchor::UpperLeft, 2}, m);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].pixels, 40);
    EXPECT_EQ(glyphs[1].x - glyphs[0].x, 20);
}

TEST(TextLayoutTest, Utf8DecodesOneCharacterPerCodePointAndMarksBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), std::u32string(U"a\u00E9\u20AC"));
    EXPECT_EQ(DecodeUtf8("x\xC3"), std::u32string(U"x\uFFFD"));  // cut off
    EXPECT_EQ(DecodeUtf8("\xFFy"), std::u32string(U"\uFFFDy"));
}
