#pragma once
// An offscreen picture (colour and depth) to draw into and read back: what screenshots and
// benchmarks render to, so that they work the same with a window shown or hidden.
#include <cstdint>
#include <vector>

namespace engine::gl {

class GlTarget {
public:
    GlTarget(int width, int height);
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Bind() const;
    // Back to drawing into the window.
    static void BindWindow();
    // RGBA rows, top row first (as image files store them).
    std::vector<uint8_t> ReadPixels() const;
    // The same of the window's back buffer, drawn and not yet shown.
    static std::vector<uint8_t> ReadWindowPixels(int width, int height);

private:
    int width_, height_;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    bool ok_ = false;
};

}  // namespace engine::gl
