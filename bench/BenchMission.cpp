/*
 * Starts a mission in a throwaway data folder, brings it to the point of play and times its
 * frames. The steps go in order: start, then lift the mission's limits if wanted, then press
 * through the panels, then measure. They share nothing but the program passed along and the game's
 * own objects, which are looked up when needed.
 */
#include "bench/BenchMission.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"

namespace bench {

std::unique_ptr<app::Program> StartMission(int env, int mission, const char* name) {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / name;
    // Progress left by an earlier run under the same name would change the start, so the folder
    // goes first.
    std::filesystem::remove_all(options.dataDir);
    auto program = std::make_unique<app::Program>(options);
    std::string why;
    // Null covers both a refused mission and a failed start, so callers must test the result.
    if (!program->ChooseMission({env, mission, 0}, &why) || !program->Start()) return nullptr;
    return program;
}

namespace {

template <typename T>
T* Find(app::Program& program) {
    // The lookup is by T's own type, which is what makes the cast valid; null stays null.
    return static_cast<T*>(program.engine().FindObjectOfType(engine::TypeOf<T>()));
}

}  // namespace

void KeepMissionGoing(app::Program& program) {
    if (auto* timer = Find<game::Time_Manager>(program))
        timer->timeToCompleteLevels.assign(10, 10'000'000);
    if (auto* mission = Find<game::Vonk_GameScript>(program))
        mission->enemycounternew.assign(10, 1'000'000);
    if (auto* player = Find<game::FPSPlayer>(program)) player->invulnerable = true;
}

void TakeControl(app::Program& program) {
    program.Frame();
    for (const char* panelButton : {"Canvas/Skip", "Canvas/ObjectiveP/OK"}) {
        engine::GameObject* shown = program.engine().Find(panelButton);
        // A path without an object or a Button is passed over, so one call serves missions with
        // and without the cut scene.
        auto* button = shown ? shown->GetComponent<engine::Button>() : nullptr;
        if (button) button->Press();
    }
    program.Frame();
}

bool MeasureFrames(benchmark::State& state, app::Program& program, bool playerPlays,
                   const std::function<void()>& untimed) {
    int frames = 0, stopped = 0;
    for (auto _ : state) {
        // The first untimed call comes before frame 256, so the caller's setup must last 255
        // frames.
        if (untimed && ++frames % 256 == 0) {
            state.PauseTiming();
            untimed();
            state.ResumeTiming();
        }
        program.Frame();
        const game::FPSPlayer* player = game::FPSPlayer::Instan.get();
        const bool alive = player && player->isActiveAndEnabled() && player->hitPoints > 0;
        if (engine::Time::timeScale != 1 || (playerPlays && !alive)) ++stopped;
    }
    if (stopped == 0) return true;
    const std::string why = std::to_string(stopped) + " of " + std::to_string(state.iterations()) +
                            " measured frames had the game standing still or the player dead";
    // Reported after the loop, when the iteration count in the message is final.
    state.SkipWithError(why.c_str());
    return false;
}

}  // namespace bench
