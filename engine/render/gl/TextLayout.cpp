/*
 * Turns styled runs into glyphs with pen positions, in two stages. LayoutText first flattens the
 * runs into one list of pieces, one per code point, so that a line can break anywhere regardless
 * of where runs meet. Breaker then measures the pieces, writes each advance back into that list
 * and returns lines as index ranges over it. LayoutText finally walks the ranges downwards from
 * the top of the block, so the piece list must stay unchanged between the two stages.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

struct Piece {
    char32_t c;
    FontFace face;
    int pixels;
    Color color;
    float advance;  // including kerning against the piece before it on the line
};

struct Line {
    size_t begin = 0, end = 0;  // pieces, trailing spaces excluded from `width`
    float width = 0;
    float height = 0;
    float ascent = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Greedy line breaking in a single pass. It keeps references to the caller's pieces and metrics,
// so both must outlive it, and lines_ is not cleared between calls, so an instance serves for one
// Run.
class Breaker {
public:
    Breaker(std::vector<Piece>& pieces, float maxWidth, GlyphMetrics& m)
        : pieces_(pieces), maxWidth_(maxWidth), metrics_(m) {}

    std::vector<Line> Run() {
        Line line;
        float x = 0;
        size_t lastSpace = SIZE_MAX;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            Piece& p = pieces_[i];
            if (p.c == U'\n') {
                Close(line, i);
                line = Line{i + 1, i + 1};
                x = 0;
                lastSpace = SIZE_MAX;
                continue;
            }
            p.advance = metrics_.Advance(p.face, p.pixels, p.c);
            if (i > line.begin && pieces_[i - 1].face == p.face &&
                pieces_[i - 1].pixels == p.pixels)
                p.advance += metrics_.Kerning(p.face, p.pixels, pieces_[i - 1].c, p.c);
            // The small tolerance absorbs rounding in the summed advances, so text exactly as wide
            // as the box stays on one line. Spaces don't trigger a break; they may hang past the
            // edge.
            const bool overflows = x + p.advance > maxWidth_ + 0.01f && !IsSpace(p.c);
            if (overflows && i > line.begin) {
                // Back to the last space on the line, else cut the word here.
                size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
                // The space at the break belongs to neither line. With a width of 50 and advances
                // of 10, "abc def" overflows at 'e' (50 + 10); the first line ends before the
                // space with width 30, and the next starts at 'd'.
                size_t next = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
                Close(line, cut);
                line = Line{next, next};
                lastSpace = SIZE_MAX;
                x = 0;
                // The pieces carried over were already measured, so their advances are summed
                // again to put the pen behind them.
                for (size_t k = next; k < i; ++k) x += pieces_[k].advance;
            }
            if (IsSpace(p.c)) lastSpace = i;
            x += p.advance;
        }
        // The last line has no '\n' to close it. Text ending in '\n' therefore gets one more,
        // empty line.
        Close(line, pieces_.size());
        return lines_;
    }

private:
    // Ends the line before piece `cut`.
    void Close(Line line, size_t cut) {
        line.end = cut;
        // Trailing spaces would push centred and right-aligned lines to the left, so they don't
        // count towards the width, though they still count towards the height.
        size_t visible = cut;
        while (visible > line.begin && IsSpace(pieces_[visible - 1].c)) --visible;
        for (size_t k = line.begin; k < visible; ++k) line.width += pieces_[k].advance;
        for (size_t k = line.begin; k < cut; ++k) Grow(line, pieces_[k]);
        if (line.height == 0) {
            // An empty line stands as tall as the text around it.
            const Piece* near =
                !pieces_.empty() ? &pieces_[std::min(line.begin, pieces_.size() - 1)] : nullptr;
            if (near) Grow(line, *near);
        }
        lines_.push_back(line);
    }

    void Grow(Line& line, const Piece& p) {
        line.height = std::max(line.height, metrics_.LineHeight(p.face, p.pixels));
        line.ascent = std::max(line.ascent, metrics_.Ascent(p.face, p.pixels));
    }

    std::vector<Piece>& pieces_;
    float maxWidth_;
    GlyphMetrics& metrics_;
    std::vector<Line> lines_;
};

// Column and Row need TextAnchor's values to run row by row from 0: 5 gives 5 % 3 = 2 and 5 / 3 =
// 1, the right end of the middle row.
int Column(TextAnchor a) {
    return int(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return int(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

FontFace FaceOf(const TextStyle& s) {
    if (s.bold && s.italic) return FontFace::BoldItalic;
    if (s.bold) return FontFace::Bold;
    return s.italic ? FontFace::Italic : FontFace::Regular;
}

int PixelSize(int canvasSize, float scale) {
    // The lower bound keeps a tiny size or scale from asking the font for zero pixels; 20 units at
    // scale 1.5 give 30.
    return std::clamp(int(std::lround(float(canvasSize) * scale)), 1, 400);
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // The last continuation byte must lie inside the string, so a sequence cut off at the end
        // reads as malformed.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cont >> 6) == 2;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a bad sequence only its first byte is skipped, so a valid character right behind
        // it is still decoded.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

std::vector<PlacedGlyph> LayoutText(const std::vector<TextRun>& runs, const TextBox& box,
                                    GlyphMetrics& metrics) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        FontFace face = FaceOf(run.style);
        int px = PixelSize(run.style.size, box.scale);
        for (char32_t c : DecodeUtf8(run.text))
            if (c != U'\r') pieces.push_back({c, face, px, run.style.color, 0});
    }
    std::vector<PlacedGlyph> out;
    if (pieces.empty()) return out;
    std::vector<Line> lines = Breaker(pieces, box.rect.width, metrics).Run();

    float total = 0;
    for (const Line& l : lines) total += l.height;
    const Rect& r = box.rect;
    // With y up, the block hangs down from `top`. For y 100, height 60 and a total of 40, the
    // middle row gives 150, leaving 10 pixels above and below.
    const float top = Row(box.alignment) == 0   ? r.y + r.height
                      : Row(box.alignment) == 1 ? r.y + (r.height + total) * 0.5f
                                                : r.y + total;
    float lineTop = top;
    for (const Line& l : lines) {
        const int col = Column(box.alignment);
        float x = col == 0   ? r.x
                  : col == 1 ? r.x + (r.width - l.width) * 0.5f
                             : r.x + r.width - l.width;
        // Whole pixels keep the glyphs as sharp as the atlas drew them.
        x = std::round(x);
        // Only the baseline is rounded, not lineTop, so rounding errors don't add up from line to
        // line.
        const float baseline = std::round(lineTop - l.ascent);
        for (size_t k = l.begin; k < l.end; ++k) {
            const Piece& p = pieces[k];
            if (p.c == U'\n') continue;
            if (!IsSpace(p.c)) out.push_back({p.c, p.face, p.pixels, x, baseline, p.color});
            x += p.advance;
        }
        lineTop -= l.height;
    }
    return out;
}

}  // namespace engine::gl
