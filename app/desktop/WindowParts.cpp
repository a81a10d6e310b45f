/*
 * Opens the window with its renderer, writes numbered screenshots, switches the sound backend on
 * and off, and paces the loop. Failures to open sound or write a picture are only logged, while a
 * failed OpenScreen returns false and tells the user why.
 */
#include "app/desktop/WindowParts.h"

#include <fmt/format.h>

#include "app/desktop/Screenshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/GameClockAudioBackend.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlTarget.h"
#include "game/settings/Applied.h"

namespace app::desktop {

using engine::Vector2;

bool OpenScreen(bool hidden, Screen& s, std::ostream& err) {
    std::string why;
    engine::gl::WindowOptions options;
    options.hidden = hidden;
    // A hidden window has no display to wait for, so its swaps are not held to the refresh.
    options.vsync = !hidden;
    s.window = engine::gl::GlWindow::Open(options, &why);
    if (s.window) {
        s.renderer = std::make_unique<engine::gl::Renderer>();
        if (s.renderer->Init(&why)) {
            engine::Log("Desktop: {}", s.window->Describe());
            return true;
        }
    }
    err << "outpost: " << why << "; --headless runs without a window\n";
    return false;
}

void SaveScreenshot(const std::filesystem::path& dataDir, Vector2 size) {
    const std::filesystem::path dir = dataDir / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file;
    for (int n = 1; n <= 9999; ++n) {
        file = dir / fmt::format("outpost-{:04}.png", n);
        // The numbers are tried from 1 up, so a gap left by a deleted picture is filled first.
        if (!std::filesystem::exists(file, ec)) break;
    }
    const int w = int(size.x), h = int(size.y);
    std::string why;
    if (WritePng(file.string(), w, h, engine::gl::GlTarget::ReadWindowPixels(w, h), &why))
        engine::Log("Screenshot: {}", file.string());
    else
        engine::Log("Screenshot: cannot write {}: {}", file.string(), why);
}

void StartSound() {
    std::string why;
    if (auto device = engine::OpenAlBackend::Open(&why)) {
        engine::Log("Sound: {}", device->deviceName());
        engine::AudioSystem::SetBackend(
            std::make_unique<engine::GameClockAudioBackend>(std::move(device)));
    } else {
        engine::Log("Sound: {}; the game plays silent", why);
    }
}

void StopSound() {
    engine::AudioSystem::SetBackend(nullptr);
}

void KeepPace(const engine::gl::GlWindow& window, const Clock& clock, double began) {
    const double spent = clock.Now() - began;
    const double refresh = window.RefreshSeconds();
    // A swap that waited for vsync has already used about a whole refresh, and the 0.9 margin
    // keeps this from adding a second wait. At 60 Hz a frame that took 4 ms sleeps for 12 ms, the
    // remaining 12.67 cut to whole milliseconds.
    if (spent < refresh * 0.9) SDL_Delay(Uint32((refresh - spent) * 1000));
    // The player's cap holds on top of the display's pace; the game's fixed steps do not care.
    const double least = game::settings::MinFrameSeconds();
    while (clock.Now() - began < least) SDL_Delay(1);
}

}  // namespace app::desktop
