#pragma once
// Lays rich-text runs out in a rectangle the way labels expect: words wrap at the rectangle's
// width (a word longer than a line is cut where it overflows), '\n' starts a new line, and the
// block is placed by the label's alignment. Lines stand as tall as their tallest run. Sizes in
// runs are canvas units; `scale` turns them into pixels, so text stays crisp at any window
// size. Text that does not fit in height runs over the rectangle rather than vanishing.
#include <string_view>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::gl {

enum class FontFace { Regular, Bold, Italic, BoldItalic };
FontFace FaceOf(const TextStyle& style);

// What the layout needs to know of a font, in pixels.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(FontFace face, int pixels, char32_t c) = 0;
    virtual float Kerning(FontFace face, int pixels, char32_t left, char32_t right) = 0;
    virtual float Ascent(FontFace face, int pixels) = 0;
    virtual float LineHeight(FontFace face, int pixels) = 0;
};

struct PlacedGlyph {
    char32_t c = 0;
    FontFace face = FontFace::Regular;
    int pixels = 0;
    float x = 0;         // pen position
    float baseline = 0;  // y up, screen pixels
    Color color;
};

struct TextBox {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float scale = 1;  // pixels per canvas unit
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
int PixelSize(int canvasSize, float scale);

std::vector<PlacedGlyph> LayoutText(const std::vector<TextRun>& runs, const TextBox& box,
                                    GlyphMetrics& metrics);

}  // namespace engine::gl
