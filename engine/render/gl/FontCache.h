#pragma once
// DejaVu Sans in four faces, opened at each pixel size asked for, with every glyph drawn once
// into one atlas texture. A missing font file is logged once; text then draws nothing, and the
// rest of the picture is unharmed. The atlas is made with the first glyph drawn, so until then
// the font's measures need no GL context (a layout can be measured without a window).
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/gl/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // pixels; the cell's top is at baseline + ascent
};

class FontCache : public GlyphMetrics {
public:
    // Looks for the faces in `folder` (default: the system's DejaVu folder).
    explicit FontCache(std::string folder = "/usr/share/fonts/truetype/dejavu");
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool available() const { return available_; }
    unsigned texture() const { return texture_; }
    // Draws the glyph into the atlas the first time; null when there is no font.
    const AtlasGlyph* Glyph(FontFace face, int pixels, char32_t c);

    float Advance(FontFace face, int pixels, char32_t c) override;
    float Kerning(FontFace face, int pixels, char32_t left, char32_t right) override;
    float Ascent(FontFace face, int pixels) override;
    float LineHeight(FontFace face, int pixels) override;

private:
    TTF_Font* Font(FontFace face, int pixels);
    void MakeAtlas();
    bool Place(int w, int h, int& x, int& y);
    void Clear();

    std::string folder_;
    bool available_ = false;
    unsigned texture_ = 0;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (face, pixels)
    std::map<std::tuple<int, int, char32_t>, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::gl
