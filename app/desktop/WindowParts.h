#pragma once
// What the window's runs share, live or replayed: opening the window (or a hidden one for
// pictures), the sound device, the player's F12 pictures, and keeping a loop to the display's
// pace.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/Renderer.h"

namespace app::desktop {

struct Screen {
    std::unique_ptr<engine::gl::GlWindow> window;
    std::unique_ptr<engine::gl::Renderer> renderer;
};
bool OpenScreen(bool hidden, Screen& s, std::ostream& err);

// F12: the frame as the player sees it, to the next free numbered file in the data folder.
void SaveScreenshot(const std::filesystem::path& dataDir, engine::Vector2 size);

// The sound device, if there is one; the game hears sound's timing from its own clock.
void StartSound();
void StopSound();

// Real time for the loop, in seconds.
class Clock {
public:
    Clock() : ticks_(double(SDL_GetPerformanceFrequency())), last_(SDL_GetPerformanceCounter()) {}
    double Now() const { return double(SDL_GetPerformanceCounter()) / ticks_; }
    // Seconds since the last call.
    double Lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = double(now - last_) / ticks_;
        last_ = now;
        return dt;
    }

private:
    double ticks_;
    Uint64 last_;
};

// After a frame that began at `began`: vsync already waited at the swap; where the display does
// not (a virtual one), this waits out the rest of the refresh, and then whatever the player's
// frame-rate cap asks for beyond it.
void KeepPace(const engine::gl::GlWindow& window, const Clock& clock, double began);

}  // namespace app::desktop
