// The desktop's frame with 50 soldiers in view at 1280 x 720, drawn by Mesa's software OpenGL
// on the benchmark's own Xvfb display (see Display.h):
//   DesktopFrameCpu        game, physics and draw submission on the main thread (target ≤ 4 ms;
//                          draw_ms is the drawing part). Measured in a child run of this
//                          program on Mesa's no-op driver (GALLIUM_NOOP=1), which takes and
//                          checks every GL call and copies every buffer as a driver does, but
//                          drops the work a graphics card would do: vertex shading, clipping,
//                          rasterizing.
//   DesktopFrameCpuWithSoftwareGeometry
//                          the same frame on the software rasterizer, whose geometry stage
//                          (vertex shading, clipping, binning) runs on the submitting thread:
//                          what the main thread costs where there is no graphics card
//   DesktopWindowFrame     the whole frame of the window as the player has it: the game, the
//                          world and the UI drawn by the software rasterizer into the window
//                          with the on-screen controls over them, and presented (target ≥ 30
//                          frames a second)
//   DesktopWindowFrameWithBlast
//                          the same with 20 soldiers and a blast going off behind them every
//                          second, so that a flash, a fireball, debris and the smoke of the last
//                          few hang in view in every frame (target ≥ 30 frames a second)
// The desktop's peak memory is measured on the window itself: memory_bench.cpp.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/desktop/GameLink.h"
#include "app/desktop/TouchControls.h"
#include "app/desktop/WindowFrame.h"
#include "bench/BenchMission.h"
#include "bench/Display.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlTarget.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/Effects.h"
#include "engine/render/gl/Renderer.h"
#include "game/mission/Vonk_GameScript.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1280, kHeight = 720, kSoldiers = 50, kSoldiersByABlast = 20;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One GL context for the whole benchmark program: made once, kept to the end.
struct Screen {
    std::unique_ptr<engine::gl::GlWindow> window;
    std::unique_ptr<engine::gl::Renderer> renderer;
    std::unique_ptr<engine::gl::GlTarget> target;
    app::desktop::TouchControls touch;
    std::string why;
    double drawSeconds = 0;  // main-thread CPU time spent drawing, summed

    static Screen& Get() {
        static Screen s = [] {
            Screen o;
            if (!bench::EnsureDisplay(&o.why)) return o;
            engine::gl::WindowOptions options;
            options.width = kWidth;
            options.height = kHeight;
            options.vsync = false;  // the frame rate measured is the game's, not the display's
            o.window = engine::gl::GlWindow::Open(options, &o.why);
            if (!o.window) return o;
            o.renderer = std::make_unique<engine::gl::Renderer>();
            if (!o.renderer->Init(&o.why)) o.window.reset();
            o.target = std::make_unique<engine::gl::GlTarget>(kWidth, kHeight);
            return o;
        }();
        return s;
    }
};

enum class Into { Picture, Window };

// Mission 5 (no cut scene), the player turned by the mouse to face down the arena once the
// level has faded in, and a squad of `soldiers` from the level's enemy templates in rows of ten
// in front of the camera. The game runs them as it runs any enemy. Each frame is drawn into the
// offscreen picture (the world and UI only) or into the window as the desktop draws it.
std::unique_ptr<app::Program> SquadInView(Screen& screen, Into into, int soldiers = kSoldiers) {
    auto program = bench::StartMission(0, 5, "outpost-bench-render");
    if (!program) return nullptr;
    engine::Engine& e = program->engine();
    e.hooks.render.push_back([&screen, &e, into] {
        const double start = ThreadSeconds();
        if (into == Into::Window) {
            engine::gl::GlTarget::BindWindow();
            app::desktop::DrawFrame(*screen.renderer, e, screen.window->DrawableSize(),
                                    {{}, &screen.touch, nullptr});
        } else {
            screen.target->Bind();
            screen.renderer->DrawWorld(e, {float(kWidth), float(kHeight)}, {});
            screen.renderer->BeginUi(e, {float(kWidth), float(kHeight)}, {});
            screen.renderer->EndUi();
        }
        screen.drawSeconds += ThreadSeconds() - start;
    });
    bench::TakeControl(*program);
    engine::Input::SetAxis("Mouse X", 45);  // half a turn at the look's usual sensitivity
    program->Frame();
    engine::Input::SetAxis("Mouse X", 0);
    for (int i = 0; i < 120; ++i) program->Frame();  // the level's fade-in
    game::Vonk_GameScript* mission = game::Vonk_GameScript::instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!mission || mission->Enemies.empty() || !camera) return nullptr;
    engine::Transform* eye = camera->transform();
    engine::Vector3 ahead = glm::normalize(engine::Vector3(eye->forward().x, 0, eye->forward().z));
    engine::Vector3 side(ahead.z, 0, -ahead.x);
    for (int i = 0; i < soldiers; ++i) {
        const engine::GameObject* kind =
            mission->Enemies[size_t(i) % mission->Enemies.size()].get();
        engine::Vector3 at = eye->position() + ahead * (6.0f + float(i / 10) * 2.5f) +
                             side * (float(i % 10) - 4.5f) * 1.2f;
        at.y = 0;
        engine::Object::Instantiate(kind, at, engine::LookRotation(-ahead));
    }
    for (int i = 0; i < 5; ++i) program->Frame();
    return program;
}

bool Ready(benchmark::State& state, Screen& screen) {
    if (screen.window) return true;
    state.SkipWithError(("no OpenGL: " + screen.why).c_str());
    return false;
}

// Runs a program with its output thrown away; true when it exits with 0.
bool RunQuietly(const char* path, const char* const argv[], char* const envp[], rusage* usage) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const bool ok =
        posix_spawn(&pid, path, &quiet, nullptr, const_cast<char* const*>(argv), envp) == 0 &&
        wait4(pid, &status, 0, usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    return ok;
}

bool OnNoopDriver() {
    const char* noop = std::getenv("GALLIUM_NOOP");
    return noop && std::string(noop) != "0" && std::string(noop) != "false";
}

// The frame's main-thread CPU time, in this process, on whatever driver it has.
void MeasureFrameCpu(benchmark::State& state) {
    Screen& screen = Screen::Get();
    if (!Ready(state, screen)) return;
    auto program = SquadInView(screen, Into::Picture);
    if (!program) return state.SkipWithError("the level has no mission controller");
    screen.drawSeconds = 0;
    for (auto _ : state) {
        glFinish();  // the last frame's pixels are not this frame's work
        const double start = ThreadSeconds();
        program->Frame();
        state.SetIterationTime(ThreadSeconds() - start);
    }
    glFinish();
    const engine::gl::RenderStats& stats = screen.renderer->stats();
    state.counters["drawn"] = double(stats.drawn);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["shadow_triangles"] = double(stats.shadowTriangles);
    state.counters["draw_ms"] = screen.drawSeconds * 1000.0 / double(state.iterations());
}

// Runs `filter` in a child of this program on the no-op driver; its JSON report, or null.
nlohmann::json RunOnNoopDriver(const std::string& filter) {
    const fs::path out = fs::temp_directory_path() / "outpost-bench-render-noop.json";
    const std::string filterArg = "--benchmark_filter=" + filter,
                      outArg = "--benchmark_out=" + out.string();
    const char* argv[] = {"/proc/self/exe", filterArg.c_str(), outArg.c_str(),
                          "--benchmark_out_format=json", nullptr};
    std::vector<std::string> env = {"GALLIUM_NOOP=1"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 13) != "GALLIUM_NOOP=") env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    fs::remove(out);
    const bool ran = RunQuietly("/proc/self/exe", argv, envp.data(), nullptr);
    if (!ran) return nullptr;
    std::ifstream in(out);
    return nlohmann::json::parse(in, nullptr, false);
}

void DesktopFrameCpu(benchmark::State& state) {
    if (OnNoopDriver()) return MeasureFrameCpu(state);  // the child
    const nlohmann::json report = RunOnNoopDriver("^DesktopFrameCpu/");
    const nlohmann::json* run = nullptr;
    if (report.is_object() && report.contains("benchmarks") && !report["benchmarks"].empty())
        run = &report["benchmarks"][0];
    if (!run || !run->contains("real_time") || run->contains("error_occurred"))
        return state.SkipWithError("the run on the no-op driver did not report (no display?)");
    const double seconds = (*run)["real_time"].get<double>() / 1000.0;  // reported in ms
    for (auto _ : state) state.SetIterationTime(seconds);
    for (const char* counter : {"drawn", "triangles", "shadow_triangles", "draw_ms"})
        if (run->contains(counter)) state.counters[counter] = (*run)[counter].get<double>();
}
BENCHMARK(DesktopFrameCpu)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

void DesktopFrameCpuWithSoftwareGeometry(benchmark::State& state) {
    if (OnNoopDriver()) return state.SkipWithError("the no-op driver has no geometry stage");
    MeasureFrameCpu(state);
}
BENCHMARK(DesktopFrameCpuWithSoftwareGeometry)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime();

void DesktopWindowFrame(benchmark::State& state) {
    Screen& screen = Screen::Get();
    if (!Ready(state, screen)) return;
    auto program = SquadInView(screen, Into::Window);
    if (!program) return state.SkipWithError("the level has no mission controller");
    int outOfPlay = 0;
    for (auto _ : state) {
        program->Frame();
        screen.window->Swap();
        glFinish();
        outOfPlay += app::desktop::GameLink::InPlay() ? 0 : 1;
    }
    if (outOfPlay > 0)
        return state.SkipWithError("the mission was not in play (no on-screen controls drawn)");
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DesktopWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The blasts are the effects' own (what a grenade's effect object sets off), not a grenade's:
// a real one would kill the squad and move the game on.
void DesktopWindowFrameWithBlast(benchmark::State& state) {
    Screen& screen = Screen::Get();
    if (!Ready(state, screen)) return;
    auto program = SquadInView(screen, Into::Window, kSoldiersByABlast);
    if (!program) return state.SkipWithError("the level has no mission controller");
    engine::Transform* eye = engine::Camera::main()->transform();
    const engine::Vector3 ahead =
        glm::normalize(engine::Vector3(eye->forward().x, 0, eye->forward().z));
    const engine::Vector3 blastAt = eye->position() + ahead * 12.0f;
    engine::Effects& effects = engine::Effects::Get();
    int outOfPlay = 0, frame = 0;
    size_t leastQuads = SIZE_MAX;
    for (auto _ : state) {
        if (frame++ % 60 == 0) effects.Explosion({blastAt.x, 0.3f, blastAt.z}, {});
        program->Frame();
        screen.window->Swap();
        glFinish();
        outOfPlay += app::desktop::GameLink::InPlay() ? 0 : 1;
        leastQuads = std::min(leastQuads, screen.renderer->stats().effectQuads);
    }
    if (outOfPlay > 0)
        return state.SkipWithError("the mission was not in play (no on-screen controls drawn)");
    if (leastQuads == 0) return state.SkipWithError("a frame drew no effects");
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["least_effect_quads"] = double(leastQuads);
    state.counters["drawn"] = double(screen.renderer->stats().drawn);
}
BENCHMARK(DesktopWindowFrameWithBlast)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
