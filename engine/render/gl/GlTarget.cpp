/*
 * Draws into a framebuffer object backed by two renderbuffers and copies pictures back to the CPU.
 * The constructor builds the object and records whether it is complete; Bind then directs drawing
 * into it. Reading the target and reading the window share one helper, which flips the rows and
 * makes them opaque.
 */
#include "engine/render/gl/GlTarget.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine::gl {

GlTarget::GlTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Construction leaves the window's framebuffer bound, whatever was bound before, so Bind is
    // needed before drawing here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlTarget::~GlTarget() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void GlTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

// The viewport keeps the size the last Bind gave it; the caller sets the window's own.
void GlTarget::BindWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

std::vector<uint8_t> ReadFramebuffer(unsigned fbo, int width, int height) {
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(height)), out(bottomUp.size());
    // Only the read binding changes, so drawing continues into the same framebuffer as before.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    if (fbo == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL returns the bottom row first. With a height of 3, output row 0 comes from row 2 and
    // output row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + size_t(y) * row, bottomUp.data() + size_t(height - 1 - y) * row,
                    row);
    // Blending leaves see-through items' coverage in the alpha channel; a picture of the screen
    // is opaque, as the screen is.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace

std::vector<uint8_t> GlTarget::ReadPixels() const {
    return ReadFramebuffer(fbo_, width_, height_);
}

std::vector<uint8_t> GlTarget::ReadWindowPixels(int width, int height) {
    return ReadFramebuffer(0, width, height);
}

}  // namespace engine::gl
