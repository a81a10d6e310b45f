/*
 * Opens an SDL window with a GL context and answers questions about its size, pixel density and
 * refresh rate. Open works in a fixed order: video subsystem, driver check, context attributes,
 * window, context, swap interval. A failure at any step up to the context returns null with a
 * reason, and the destructor undoes whatever had been made by then.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string>

namespace engine::gl {

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string* why) {
    auto fail = [&](const char* what) -> std::unique_ptr<GlWindow> {
        // SDL's error is read here, before the half-built window is destroyed on return, since
        // that cleanup makes SDL calls of its own.
        if (why) *why = fmt::format("{}: {}", what, SDL_GetError());
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display for a window");
    // Without a display SDL falls back to drivers that draw nowhere: fine for pictures, no
    // use for a window a person plays in.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        // No GlWindow exists yet whose destructor would balance the init above, so it is undone by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (why) *why = "no display for a window (set DISPLAY, or run under Xvfb)";
        return nullptr;
    }
    // SDL reads these when it creates the window and the context, so they have to be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Owned from here on, so each early return below also releases the window, if there is one,
    // and the video subsystem.
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) return fail("cannot open a window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("no OpenGL 3.3 core context");
    // Adaptive sync first: a late frame tears instead of waiting a whole refresh.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for. Either may be null when Open gave up
    // halfway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out also closes SDL's session-bus connection, which would otherwise stay
    // allocated to the end of the process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

double GlWindow::RefreshSeconds() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it is unknown, which must not reach the division. A 144 Hz
    // display gives about 0.0069 s.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

Vector2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

float GlWindow::PixelsPerUnit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A drawable 2560 pixels wide in a window of 1280 units gives 2. A zero width falls back to 1
    // rather than dividing by it.
    return w > 0 ? DrawableSize().x / float(w) : 1.0f;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

std::string GlWindow::Describe() const {
    auto text = [](GLenum e) {
        auto s = reinterpret_cast<const char*>(glGetString(e));
        return s ? s : "?";
    };
    return fmt::format("OpenGL {} ({})", text(GL_VERSION), text(GL_RENDERER));
}

}  // namespace engine::gl
