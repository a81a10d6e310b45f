#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>

#include "app/Autoplay.h"
#include "app/AutoplayRun.h"
#include "app/ScenarioPlatform.h"
#include "app/ScenarioRunner.h"
#include "app/desktop/AdsOverlay.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/GameLink.h"
#include "app/desktop/Platform.h"
#include "app/desktop/ReplayWindow.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/TouchControls.h"
#include "app/desktop/WindowFrame.h"
#include "app/desktop/WindowParts.h"
#include "app/desktop/WindowStep.h"
#include "app/replay/InputSeam.h"
#include "app/replay/SessionRecorder.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlTarget.h"

namespace app::desktop {

using engine::Vector2;

namespace {

constexpr int kPictureWidth = 1280, kPictureHeight = 720;
// Longest real step handed to the game: a stall (a window drag) must not become a jump.
constexpr double kMaxFrameSeconds = 0.25;

// The mission the command line asks for; the bot, which plays missions only, takes the first
// when none is given.
std::optional<MissionChoice> MissionOf(const CommandLine& line) {
    std::optional<MissionChoice> mission = line.Mission();
    if (!mission && line.autoplay) mission = MissionChoice{};
    return mission;
}

bool PrepareMission(Program& program, const CommandLine& line, std::ostream& err) {
    std::string why;
    if (auto mission = MissionOf(line); mission && !program.ChooseMission(*mission, &why)) {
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

// The bot at the window's controls: it plays through the input door, as the player's keys
// and clicks do, so the session's recording holds what it did. When the mission ends it lets
// go, and the result panel, its ads and whatever follows are the player's, as after a mission
// of their own.
class WindowBot {
public:
    WindowBot(replay::InputSeam& input, std::ostream& out)
        : input_(input),
          report_([&out](const std::string& line) { out << line << "\n" << std::flush; }),
          bot_([this](const std::string& line) { report_.Say(line); },
               BotHands{[&input](std::string_view a, bool held) { input.Button(a, held); },
                        [&input](std::string_view a, float v) { input.Axis(a, v); },
                        [&input](std::string_view path) { return input.Click(path); }}) {}

    // Between two frames, after the window's own input; false once the bot has let go.
    bool Tick() {
        if (letGo_) return false;
        report_.Observe();
        if (report_.outcome() != AutoplayReport::Outcome::Running) {
            bot_.Release();
            report_.Say("the bot lets go: the window is yours");
            letGo_ = true;
            return false;
        }
        // Under a full-screen ad the game gets no input: its close button, once it can be
        // closed, as a player would.
        if (AdsOverlay::FullScreenUp()) {
            if (AdsOverlay::SecondsToClose() <= 0)
                input_.AdPress(AdsOverlay::CloseButton(input_.screen()).center());
        } else {
            bot_.Tick();
        }
        return true;
    }
    bool won() const { return report_.outcome() == AutoplayReport::Outcome::Won; }

private:
    replay::InputSeam& input_;
    AutoplayReport report_;
    Autoplay bot_;
    bool letGo_ = false;
};

int Play(const CommandLine& line, std::ostream& out, std::ostream& err) {
    Program program(line.Options());
    if (!PrepareMission(program, line, err)) return 2;
    Screen screen;
    if (!OpenScreen(false, screen, err)) return 1;
    StartSound();
    ConnectPlatform();
    replay::InputSeam input;
    replay::SessionRecorder recorder;
    recorder.Begin(program.DataDir(),
                   replay::HeaderFor(program.options(), MissionOf(line), program.store()));
    input.SetListener([&recorder](const replay::InputEvent& e) { recorder.Event(e); });
    TouchControls touch(&input);
    AdsOverlay ads;
    DesktopInput desk(*screen.window, input, touch);
    desk.pressFirst = [&input](Vector2 at, Vector2) { return input.AdPress(at); };
    desk.covered = &AdsOverlay::FullScreenUp;
    std::unique_ptr<WindowBot> bot;
    if (line.autoplay) bot = std::make_unique<WindowBot>(input, out);
    FrameStats stats;
    Overlay overlay{{}, &touch, &stats, &ads};
    engine::Engine& e = program.engine();
    bool screenshot = false;
    auto draw = [&] {
        engine::gl::GlTarget::BindWindow();
        const Vector2 size = screen.window->DrawableSize();
        overlay.highlight = input.pointer().Highlight(e.realTime());
        DrawFrame(*screen.renderer, e, size, overlay);
        if (input.TakeShot() || screenshot) SaveScreenshot(program.DataDir(), size);
        screenshot = false;
    };
    e.hooks.render.push_back(draw);
    if (!program.Start()) return 2;

    Clock clock;
    while (!program.ended() && desk.Pump()) {
        const double began = clock.Now();
        const float dt = replay::GridFrameTime(std::clamp(clock.Lap(), 0.0, kMaxFrameSeconds));
        stats.Add(dt);
        if (desk.TakeStatsToggle()) stats.shown = !stats.shown;
        screenshot = desk.TakeScreenshotRequest();
        desk.SetTouchShown(GameLink::InPlay());
        // Under a full-screen ad the game gets no input (see StepWindowGame).
        if (!(bot && bot->Tick()) && !AdsOverlay::FullScreenUp()) desk.FeedAxes();
        if (!StepWindowGame(program, ads, dt)) draw();
        recorder.EndFrame(dt, e, program.store());
        screen.window->Swap();
        KeepPace(*screen.window, clock, began);
    }
    program.End();
    recorder.End();
    DisconnectPlatform();
    StopSound();
    return bot && !bot->won() ? 1 : 0;
}

}  // namespace

int RunDesktop(const CommandLine& line, std::ostream& out, std::ostream& err) {
    RegisterAutoplayCommand();  // a pictured scenario may hand the player to the bot
    RegisterPlatformProbes();
    if (!line.screenshot.empty()) {
        if (line.headless)
            return UsageError("--screenshot draws a picture; it can't be --headless", err);
        if (line.autoplay)
            return UsageError("--screenshot pictures frames or a scenario, not --autoplay", err);
        if (!line.replay.empty()) return ReplayPicture(line, out, err);
        return Picture(line, out, err);
    }
    if (line.frames) return UsageError("--frames goes with --headless or --screenshot", err);
    if (!line.replay.empty()) return WatchReplay(line, out, err);
    return Play(line, out, err);
}

}  // namespace app::desktop
