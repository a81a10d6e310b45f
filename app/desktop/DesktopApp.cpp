#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "app/AutoplayRun.h"
#include "app/ScenarioPlatform.h"
#include "app/desktop/AdsOverlay.h"
#include "app/desktop/Platform.h"
#include "app/ScenarioRunner.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/GameLink.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/TouchControls.h"
#include "app/desktop/UiPointer.h"
#include "app/desktop/WindowFrame.h"
#include "engine/ads/AdsNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/gl/GlTarget.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/Renderer.h"

namespace app::desktop {

using engine::Vector2;
using engine::gl::Renderer;

namespace {

constexpr int kPictureWidth = 1280, kPictureHeight = 720;
// Longest real step handed to the game: a stall (a window drag) must not become a jump.
constexpr double kMaxFrameSeconds = 0.25;

struct Screen {
    std::unique_ptr<engine::gl::GlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

bool OpenScreen(bool hidden, Screen& s, std::ostream& err) {
    std::string why;
    engine::gl::WindowOptions options;
    options.hidden = hidden;
    options.vsync = !hidden;
    s.window = engine::gl::GlWindow::Open(options, &why);
    if (s.window) {
        s.renderer = std::make_unique<Renderer>();
        if (s.renderer->Init(&why)) {
            engine::Log("Desktop: {}", s.window->Describe());
            return true;
        }
    }
    err << "outpost: " << why << "; --headless runs without a window\n";
    return false;
}

bool PrepareMission(Program& program, const CommandLine& line, std::ostream& err) {
    std::string why;
    if (auto mission = line.Mission(); mission && !program.ChooseMission(*mission, &why)) {
        err << "outpost: " << why << "\n";
        return false;
    }
    return true;
}

int Picture(const CommandLine& line, std::ostream& out, std::ostream& err) {
    Screen screen;
    if (!OpenScreen(true, screen, err)) return 1;
    engine::gl::GlTarget target(kPictureWidth, kPictureHeight);
    if (!target.ok()) {
        err << "outpost: the driver cannot draw offscreen pictures\n";
        return 1;
    }
    TouchControls touch;
    AdsOverlay ads;
    const Vector2 size(kPictureWidth, kPictureHeight);
    auto attach = [&](Program& program) {
        engine::Engine& e = program.engine();
        e.hooks.render.push_back([&] {
            target.Bind();
            DrawFrame(*screen.renderer, e, size, {{}, &touch, nullptr, &ads});
        });
    };
    int code = 0;
    if (!line.scenario.empty()) {
        code = scenario::RunScenarioFile(line.scenario, line.Options(), line.Mission(), out, err,
                                         attach);
    } else {
        Program program(line.Options());
        if (!PrepareMission(program, line, err)) return 2;
        attach(program);
        if (!program.Start()) return 2;
        const int frames = line.frames.value_or(1);
        for (int i = 0; i < frames && !program.ended(); ++i) program.Frame();
        if (frames == 0) {
            target.Bind();
            DrawFrame(*screen.renderer, program.engine(), size, {{}, &touch, nullptr, &ads});
        }
    }
    std::string why;
    if (!WritePng(line.screenshot, kPictureWidth, kPictureHeight, target.ReadPixels(), &why)) {
        err << "outpost: cannot write " << line.screenshot << ": " << why << "\n";
        return 1;
    }
    out << "outpost: wrote " << line.screenshot << "\n";
    return code;
}

// F12: the frame as the player sees it, to the next free numbered file in the data folder.
void SaveScreenshot(const std::filesystem::path& dataDir, Vector2 size) {
    const std::filesystem::path dir = dataDir / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file;
    for (int n = 1; n <= 9999; ++n) {
        file = dir / fmt::format("outpost-{:04}.png", n);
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
        engine::AudioSystem::SetBackend(std::move(device));
    } else {
        engine::Log("Sound: {}; the game plays silent", why);
    }
}

int Play(const CommandLine& line, std::ostream& err) {
    Program program(line.Options());
    if (!PrepareMission(program, line, err)) return 2;
    Screen screen;
    if (!OpenScreen(false, screen, err)) return 1;
    StartSound();
    ConnectPlatform();
    UiPointer ui;
    TouchControls touch;
    AdsOverlay ads;
    DesktopInput input(*screen.window, ui, touch);
    input.pressFirst = [&ads](Vector2 at, Vector2 size) { return ads.Press(at, size); };
    input.covered = &AdsOverlay::FullScreenUp;
    FrameStats stats;
    Overlay overlay{{}, &touch, &stats, &ads};
    engine::Engine& e = program.engine();
    bool screenshot = false;
    e.hooks.render.push_back([&] {
        engine::gl::GlTarget::BindWindow();
        const Vector2 size = screen.window->DrawableSize();
        DrawFrame(*screen.renderer, e, size, overlay);
        if (screenshot) SaveScreenshot(program.DataDir(), size);
        screenshot = false;
    });
    if (!program.Start()) return 2;

    const double ticks = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!program.ended() && input.Pump(e)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::clamp(double(now - last) / ticks, 0.0, kMaxFrameSeconds);
        last = now;
        stats.Add(dt);
        if (input.TakeStatsToggle()) stats.shown = !stats.shown;
        screenshot = input.TakeScreenshotRequest();
        input.SetTouchShown(GameLink::InPlay());
        overlay.highlight = ui.Highlight(double(now) / ticks);
        ads.HoldSound();
        if (AdsOverlay::FullScreenUp()) {
            // The game stands still under the ad; only the ad's own clock runs.
            engine::ads::Network::Get().Pump(float(dt));
            engine::AudioSystem::Tick();
            engine::gl::GlTarget::BindWindow();
            DrawFrame(*screen.renderer, e, screen.window->DrawableSize(), overlay);
            if (screenshot) SaveScreenshot(program.DataDir(), screen.window->DrawableSize());
        } else {
            input.FeedAxes();
            program.SetFrameTime(float(dt));
            program.Frame();
        }
        screen.window->Swap();
        // Vsync already waits at the swap; where the display does not (a virtual one), the
        // loop waits out the rest of the refresh itself.
        const double spent = double(SDL_GetPerformanceCounter() - now) / ticks;
        const double refresh = screen.window->RefreshSeconds();
        if (spent < refresh * 0.9) SDL_Delay(Uint32((refresh - spent) * 1000));
    }
    program.End();
    DisconnectPlatform();
    engine::AudioSystem::SetBackend(nullptr);
    return 0;
}

}  // namespace

bool WantsDesktop(const CommandLine& line) {
    return !line.screenshot.empty() || (!line.headless && !line.autoplay && line.scenario.empty());
}

int RunDesktop(const CommandLine& line, std::ostream& out, std::ostream& err) {
    RegisterAutoplayCommand();  // a pictured scenario may hand the player to the bot
    RegisterPlatformProbes();
    if (!line.screenshot.empty()) {
        if (line.headless)
            return UsageError("--screenshot draws a picture; it can't be --headless", err);
        if (line.autoplay)
            return UsageError("--screenshot pictures frames or a scenario, not --autoplay", err);
        return Picture(line, out, err);
    }
    if (line.frames) return UsageError("--frames goes with --headless or --screenshot", err);
    return Play(line, err);
}

}  // namespace app::desktop
