/*
 * Steps a recorded session through the game with a GL screen attached, either in a paced window or
 * offscreen for a single picture. Both ways load a Session, open the screen, push a drawing
 * callback onto the engine's render hooks, start the program and then call the replayer's Step
 * until it is done, mismatched or, for a picture, at the wanted frame. A step in which the game
 * did not run is drawn by calling the same callback directly.
 */
#include "app/desktop/ReplayWindow.h"

#include <fmt/format.h>

#include <optional>

#include "app/desktop/DesktopInput.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/TouchControls.h"
#include "app/desktop/WindowFrame.h"
#include "app/desktop/WindowParts.h"
#include "app/replay/ReplayRun.h"
#include "engine/render/gl/GlTarget.h"

namespace app::desktop {

using engine::Vector2;

namespace {

// A replay with its program, made ready to start.
struct Session {
    // Declared ahead of the program and the replayer, which are built from it; members are
    // destroyed in reverse order, so it outlives both.
    replay::Recording recording;
    std::optional<Program> program;
    replay::InputSeam input;
    std::optional<replay::Replayer> replayer;
    int marks = 0;

    // The recording has to sit in its member before the program and the replayer are made from it.
    // False means that nothing may be started.
    bool Load(const CommandLine& line, std::ostream& out, std::ostream& err) {
        std::optional<replay::Recording> read = replay::LoadReplay(line, out, err);
        if (!read) return false;
        recording = std::move(*read);
        program.emplace(replay::ReplayOptions(recording, line.Options()));
        // The window's own input only looks on; the recording feeds the game.
        input.SetLive(false);
        replayer.emplace(recording, input);
        std::string why;
        if (replayer->Prepare(*program, &why)) return true;
        err << "outpost: cannot replay " << line.replay << ": " << why << "\n";
        return false;
    }
};

}  // namespace

// Returns 2 when the session can't be loaded or started, 1 when no screen opens, 0 when the window
// is closed before a mismatch, and otherwise the verdict.
int WatchReplay(const CommandLine& line, std::ostream& out, std::ostream& err) {
    Session s;
    if (!s.Load(line, out, err)) return 2;
    Screen screen;
    if (!OpenScreen(false, screen, err)) return 1;
    StartSound();
    // No links are opened nor shares made again: a replay only looks.
    TouchControls touch(&s.input);
    DesktopInput desk(*screen.window, s.input, touch);
    Overlay overlay{{}, &touch, nullptr, &s.replayer->ads()};
    engine::Engine& e = s.program->engine();
    bool screenshot = false;
    auto draw = [&] {
        engine::gl::GlTarget::BindWindow();
        const Vector2 size = screen.window->DrawableSize();
        overlay.highlight = s.input.pointer().Highlight(e.realTime());
        DrawFrame(*screen.renderer, e, size, overlay);
        // TakeShot stands first so that it is called on each draw; after a true `screenshot` the
        // || would skip it.
        if (s.input.TakeShot() || screenshot) SaveScreenshot(s.program->DataDir(), size);
        screenshot = false;
    };
    e.hooks.render.push_back(draw);
    if (!s.program->Start()) return 2;

    Clock clock;
    const double start = clock.Now();
    bool closed = false;
    while (!s.replayer->done() && !s.replayer->mismatched()) {
        if (!desk.Pump()) {
            closed = true;
            break;
        }
        screenshot = desk.TakeScreenshotRequest();
        // The window takes the size the session's had, so the pictures come out the same.
        const Vector2 want = s.input.screen(), have = screen.window->DrawableSize();
        // The sizes are in pixels but SDL takes window units: 2560 wanted pixels at 2 per unit ask
        // for 1280.
        if (want != have) {
            const float k = screen.window->PixelsPerUnit();
            SDL_SetWindowSize(screen.window->sdl(), int(want.x / k), int(want.y / k));
        }
        // At the pace the session was played.
        const double wait = s.replayer->seconds() - (clock.Now() - start);
        if (wait > 0) SDL_Delay(Uint32(wait * 1000));
        const bool more = s.replayer->Step(*s.program);
        if (!s.replayer->gameRan()) draw();
        if (!more) break;
        replay::ReportMarks(*s.replayer, s.input, s.marks, out);
        screen.window->Swap();
    }
    s.program->End();
    StopSound();
    // A mismatch outranks a closed window and still gets the full verdict.
    if (closed && !s.replayer->mismatched()) {
        out << fmt::format("replay: the window was closed at frame {} of {}; it matched up to there\n",
                           s.replayer->frame(), s.recording.frames.size());
        return 0;
    }
    return replay::ReplayVerdict(*s.replayer, s.recording, out);
}

// Runs the frames without waiting and draws just the wanted one. After a mismatch it writes no
// picture.
int ReplayPicture(const CommandLine& line, std::ostream& out, std::ostream& err) {
    Session s;
    if (!s.Load(line, out, err)) return 2;
    Screen screen;
    if (!OpenScreen(true, screen, err)) return 1;
    TouchControls touch(&s.input);
    engine::Engine& e = s.program->engine();
    std::optional<engine::gl::GlTarget> target;
    bool wanted = false;
    auto draw = [&] {
        // The picture has the size the session's window had at that moment.
        const Vector2 size = s.input.screen();
        // A target that fails stays in place, not ok, so the check after the loop can report it.
        target.emplace(int(size.x), int(size.y));
        if (!target->ok()) return;
        target->Bind();
        DrawFrame(*screen.renderer, e, size,
                  {s.input.pointer().Highlight(e.realTime()), &touch, nullptr, &s.replayer->ads()});
    };
    e.hooks.render.push_back([&] {
        if (wanted) draw();
    });
    if (!s.program->Start()) return 2;

    const std::vector<replay::RecordedFrame>& frames = s.recording.frames;
    while (!s.replayer->done() && !wanted) {
        const size_t i = s.replayer->frame();
        // Decided before the step, because the render hook looks at it during the step. With --at
        // 1.0, a frame that starts at 0.99 s and lasts 0.02 s is the one.
        wanted = line.at ? s.replayer->seconds() + frames[i].dt >= *line.at : i + 1 == frames.size();
        const bool more = s.replayer->Step(*s.program);
        if (wanted && !s.replayer->gameRan()) draw();
        if (!more) break;
        replay::ReportMarks(*s.replayer, s.input, s.marks, out);
    }
    if (s.replayer->mismatched()) return replay::ReplayVerdict(*s.replayer, s.recording, out);
    if (!target) draw();  // no frame to replay, or none as late as asked: the last one
    if (!target || !target->ok()) {
        err << "outpost: the driver cannot draw offscreen pictures\n";
        return 1;
    }
    const Vector2 size = s.input.screen();
    std::string why;
    if (!WritePng(line.screenshot, int(size.x), int(size.y), target->ReadPixels(), &why)) {
        err << "outpost: cannot write " << line.screenshot << ": " << why << "\n";
        return 1;
    }
    out << fmt::format("outpost: wrote {} at {:.2f} s of the session\n", line.screenshot,
                       s.replayer->seconds());
    return replay::ReplayVerdict(*s.replayer, s.recording, out, false);
}

}  // namespace app::desktop
