/*
 * Turns characters into rectangles of one shared alpha texture, and answers the layout's questions
 * about advance, kerning and line size. Both paths go through the same store of opened fonts,
 * keyed by face and pixel size, but only a request for a glyph's picture creates the texture and
 * so needs a current GL context. Glyphs are packed left to right on shelves; when no room is left,
 * the texture and its glyph records are emptied together and filling starts again, while the fonts
 * stay open.
 */
#include "engine/render/gl/FontCache.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {

constexpr int kAtlasSize = 2048;
constexpr int kPadding = 1;  // empty texels around each glyph, so filtering never bleeds

const char* FileOf(FontFace face) {
    switch (face) {
        case FontFace::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontFace::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontFace::BoldItalic:
            return "DejaVuSans-BoldOblique.ttf";
        case FontFace::Regular:
            break;
    }
    return "DejaVuSans.ttf";
}

}  // namespace

// Until the last line is reached the cache counts as unavailable: Font then returns null, Glyph
// draws nothing and the measures fall back to fractions of the pixel size. Only the regular face
// is required here, because Font substitutes it for the others.
FontCache::FontCache(std::string folder) : folder_(std::move(folder)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log("Text: the font library does not start ({}); labels stay blank", TTF_GetError());
        return;
    }
    if (!std::filesystem::exists(std::filesystem::path(folder_) / FileOf(FontFace::Regular))) {
        Log("Text: no font at {}/{}; labels stay blank (install fonts-dejavu-core)", folder_,
            FileOf(FontFace::Regular));
        return;
    }
    available_ = true;
}

void FontCache::MakeAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (texture_) glDeleteTextures(1, &texture_);
}

// Serves both to allocate the texture's storage and to empty it, so texture_ must exist first. The
// glyph records have to go with the texels, or they would point at erased or reused places;
// pointers handed out by Glyph end here too.
void FontCache::Clear() {
    std::vector<unsigned char> zero(size_t(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 zero.data());
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

TTF_Font* FontCache::Font(FontFace face, int pixels) {
    if (!available_) return nullptr;
    auto key = std::make_pair(int(face), pixels);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = folder_ + "/" + FileOf(face);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    // The regular face is excluded, so the fallback recurses at most once.
    if (!font && face != FontFace::Regular) {
        Log("Text: cannot open {} ({}); using the regular face", path, TTF_GetError());
        font = Font(FontFace::Regular, pixels);
    } else if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null is stored as well, so a file that failed to open is not tried again at this size.
    fonts_[key] = font;
    return font;
}

bool FontCache::Place(int w, int h, int& x, int& y) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    // With shelfX_ at 2040, a cell 21 wide would end at 2061, past 2048, so it opens a new shelf
    // below the tallest cell of the current one.
    if (shelfX_ + w > kAtlasSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const AtlasGlyph* FontCache::Glyph(FontFace face, int pixels, char32_t c) {
    auto key = std::make_tuple(int(face), pixels, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = Font(face, pixels);
    if (!font) return nullptr;
    if (!texture_) MakeAtlas();
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, Uint32(c), SDL_Color{255, 255, 255, 255});
    AtlasGlyph g;
    // A character that cannot be drawn still gets a record, with zero size, so it is not attempted
    // on every request.
    if (drawn) {
        // RGBA32 fixes the byte order in memory, which puts alpha, the glyph's coverage, at offset
        // 3 on any machine.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        int x = 0, y = 0;
        if (s && !Place(s->w + kPadding, s->h + kPadding, x, y)) {
            // A full atlas starts over; glyphs already laid out this frame may flicker once.
            Log("Text: the glyph atlas is full; drawing it again");
            Clear();
            Place(s->w + kPadding, s->h + kPadding, x, y);
        }
        if (s) {
            std::vector<unsigned char> alpha(size_t(s->w) * size_t(s->h));
            for (int row = 0; row < s->h; ++row) {
                // Rows are stepped by pitch, since a surface may pad them beyond four bytes a
                // pixel.
                auto* px = static_cast<const unsigned char*>(s->pixels) + row * s->pitch;
                for (int col = 0; col < s->w; ++col)
                    alpha[size_t(row * s->w + col)] = px[col * 4 + 3];
            }
            glBindTexture(GL_TEXTURE_2D, texture_);
            // Rows are tightly packed single bytes; under GL's default alignment of 4, a glyph 13
            // wide would be read as 16 bytes a row and come out skewed.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE,
                            alpha.data());
            // The padding is left out of the rectangle: a glyph 20 wide at x 512 spans u from 0.25
            // to 532/2048.
            g = {float(x) / kAtlasSize,
                 float(y) / kAtlasSize,
                 float(x + s->w) / kAtlasSize,
                 float(y + s->h) / kAtlasSize,
                 s->w,
                 s->h};
            SDL_FreeSurface(s);
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

float FontCache::Advance(FontFace face, int pixels, char32_t c) {
    TTF_Font* font = Font(face, pixels);
    int minx, maxx, miny, maxy, advance = 0;
    // Without a usable metric, half the pixel size stands in, so 20 pixels advance by 10 and a
    // layout still gets sensible widths.
    if (!font || TTF_GlyphMetrics32(font, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return float(pixels) * 0.5f;
    return float(advance);
}

float FontCache::Kerning(FontFace face, int pixels, char32_t left, char32_t right) {
    TTF_Font* font = Font(face, pixels);
    return font ? float(TTF_GetFontKerningSizeGlyphs32(font, Uint32(left), Uint32(right))) : 0.0f;
}

float FontCache::Ascent(FontFace face, int pixels) {
    TTF_Font* font = Font(face, pixels);
    return font ? float(TTF_FontAscent(font)) : float(pixels) * 0.8f;
}

float FontCache::LineHeight(FontFace face, int pixels) {
    TTF_Font* font = Font(face, pixels);
    return font ? float(TTF_FontLineSkip(font)) : float(pixels) * 1.2f;
}

}  // namespace engine::gl
