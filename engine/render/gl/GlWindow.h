#pragma once
// A desktop window with an OpenGL 3.3 core context, on SDL2. Opening one is the only place the
// program touches the display, so headless runs never need one.
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine::gl {

struct WindowOptions {
    std::string title = "Outpost";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // for offscreen pictures: nothing shows on the screen
    bool vsync = true;
};

class GlWindow {
public:
    // Null, with `why`, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string* why);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Pixels of the drawable, which differ from window units on high-density screens.
    Vector2 DrawableSize() const;
    float PixelsPerUnit() const;
    void Swap();
    // One refresh of the display the window is on (a 60 Hz guess when it does not say).
    double RefreshSeconds() const;
    SDL_Window* sdl() const { return window_; }
    // "OpenGL 3.3 (renderer name)", for the log.
    std::string Describe() const;

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::gl
