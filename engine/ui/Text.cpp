/*
 * Turns a label's fields into styled runs for drawing, or into bare text for reading. Both paths
 * branch on `richText`, so tags are parsed in one mode and left as typed in the other.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(TypeInfo<Text>& t) {
    t.base<Behaviour>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("fontStyle", &Text::fontStyle)
        .field("richText", &Text::richText);
}

TextStyle Text::baseStyle() const {
    // BoldAndItalic raises both flags; Bold alone gives bold true, italic false.
    return TextStyle{color, fontSize,
                     fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic,
                     fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic};
}

std::vector<TextRun> Text::Runs() const {
    if (richText) return ParseRichText(text, baseStyle());
    // Empty plain text gives no runs, not one empty run.
    if (text.empty()) return {};
    return {TextRun{text, baseStyle()}};
}

std::string Text::plainText() const {
    return richText ? StripRichText(text) : text;
}

}  // namespace engine
