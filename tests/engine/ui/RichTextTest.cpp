/*
 * Checks how marked-up text is split into styled runs, and how text with faulty tags falls back to
 * plain characters. Two tables feed ParseRichText and compare whole run lists, so text, style and
 * the places where runs split must all match. StripRichText is checked for the text alone. The
 * last test goes through a Text label, whose own style takes the place of the default one.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
// Together with R's defaults this must equal the style ParseRichText starts from when it is given
// none; otherwise even the plain case fails.
const Color kBase = Color::Black();

// A compact way to write expected runs: text, colour, size, bold, italic.
TextRun R(const char* text, Color color = kBase, int size = 14, bool bold = false,
          bool italic = false) {
    return TextRun{text, TextStyle{color, size, bold, italic}};
}

TEST(RichText, WellFormedTagsBecomeStyledRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Nested tags add to each other, and closing an inner colour brings the outer one back. In the
    // eight-digit colour the last pair is alpha: hex 80 is 128, hence 128 / 255. Colours may also
    // be quoted or have three digits.
    const Case cases[] = {
        {"plain", {R("plain")}},
        {"", {}},
        {"<color=red>LocationDamage:</color> no AI", {R("LocationDamage:", kRed), R(" no AI")}},
        {"<b>Kill</b> <i>3</i>",
         {R("Kill", kBase, 14, true), R(" "), R("3", kBase, 14, false, true)}},
        {"<size=30><b>x</b>y</size>", {R("x", kBase, 30, true), R("y", kBase, 30)}},
        {"<color=#00FF0080>g</color>", {R("g", Color{0, 1, 0, 128 / 255.0f})}},
        {"<color=\"#f00\">r</color>", {R("r", kRed)}},
        {"<color=red><color=blue>b</color>r</color>", {R("b", Color{0, 0, 1, 1}), R("r", kRed)}},
        // Tags that change nothing leave one run, not two.
        {"a<b></b>b", {R("ab")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRichText(c.text), c.runs);
    }
}

TEST(RichText, MalformedTagsAreShownAsTyped) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A refused opening tag also leaves its closing tag as text, and the whole line stays one run.
    // A faulty tag does not spoil a good one beside it: in the line with a lone less-than sign,
    // the c still turns bold.
    const Case cases[] = {
        {"<color=red>never closed", {R("<color=red>never closed")}},
        {"closed </b> never opened", {R("closed </b> never opened")}},
        {"<u>unknown</u>", {R("<u>unknown</u>")}},
        {"<color=nocolour>x</color>", {R("<color=nocolour>x</color>")}},
        {"<size=-4>x</size>", {R("<size=-4>x</size>")}},
        {"<size=big>x</size>", {R("<size=big>x</size>")}},
        {"a < b and <b>c</b>", {R("a < b and "), R("c", kBase, 14, true)}},
        {"<<b>x</b>", {R("<"), R("x", kBase, 14, true)}},
        {"no end <b", {R("no end <b")}},
        // Crossed tags: the pair that closes first wins, the other tag is text.
        {"<b><i>x</b></i>", {R("<i>x", kBase, 14, true), R("</i>")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRichText(c.text), c.runs);
    }
}

TEST(RichText, StripKeepsWhatThePlayerReads) {
    EXPECT_EQ(StripRichText("<color=red>NPC can't find Navmesh:</color> Please bake"),
              "NPC can't find Navmesh: Please bake");
    // The closing tag without an opening one stays, by the same rule as in ParseRichText.
    EXPECT_EQ(StripRichText("<b>5</b> x</i>"), "5 x</i>");
}

TEST(RichText, LabelUsesItsOwnStyleAndCanShowTagsAsTyped) {
    Text label;
    label.text = "<b>Kill</b> 3";
    label.fontSize = 20;
    label.color = kRed;
    label.fontStyle = FontStyle::Italic;
    // The tag adds bold to the label's italic instead of replacing it. Colour and size come from
    // the label in both runs.
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{R("Kill", kRed, 20, true, true),
                                                  R(" 3", kRed, 20, false, true)}));
    EXPECT_EQ(label.plainText(), "Kill 3");
    // Switching the flag after runs were already produced must take effect at once, so neither
    // call may return the earlier result.
    label.richText = false;
    EXPECT_EQ(label.plainText(), "<b>Kill</b> 3");
    ASSERT_EQ(label.Runs().size(), 1u);
}

}  // namespace
