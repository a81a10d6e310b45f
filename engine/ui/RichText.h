#pragma once
// Rich-text tags as labels and log lines use them: <b>, <i>, <size=N>, <color=NAME|#RGB[A]|
// #RRGGBB[AA]> and their closing tags. A tag that is unknown, has a bad value or has no partner
// is not a tag: it stays in the text as typed, as the player would see it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle {
    Color color = Color::Black();
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// The text cut into runs of one style each, starting from `base`; neighbours always differ in
// style and no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base = {});
// The text without its well-formed tags.
std::string StripRichText(std::string_view text);
// A colour by name (red, yellow, ...) or hex; false when it is neither.
bool ParseColor(std::string_view text, Color& out);

}  // namespace engine
