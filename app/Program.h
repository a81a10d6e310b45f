#pragma once
// The program bootstrap, shared by the headless front ends and the desktop: one engine with
// every engine and game type known by name, the saved progress store, the content's scenes,
// and the run itself (seed, first scene, frames at a fixed frame time, the end on quit).
//
// A program is one run. Two programs may follow one another in one process (a test does
// that): each has its own engine, and starting the run resets the program-run statics.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"

namespace app {

struct ProgramOptions {
    std::filesystem::path contentDir;  // holds build.json
    std::filesystem::path dataDir;     // the store is prefs.db in it; empty: the user's
    uint64_t seed = 0;
    float frameTime = 1.0f / 60.0f;  // seconds of real time per headless frame
    float adFill = 1.0f;             // share of ad loads the simulated network fills
    std::string adError;             // when set, every ad load fails with this message
    // The store starts empty and lives in memory only, so a replay never touches the player's
    // saved progress.
    bool memoryStore = false;
};

// Straight into a mission: env 0 desert, 1 snow; mission 1..10 as players count; gun is the
// carousel index.
struct MissionChoice {
    int env = 0;
    int mission = 1;
    int gun = 0;
};

inline constexpr const char* kLevelScene = "Zovozer Izid";

class Program {
public:
    explicit Program(ProgramOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    engine::Engine& engine() { return engine_; }
    engine::Store& store() { return store_; }
    const ProgramOptions& options() const { return options_; }
    // Where the saved progress (and the player's screenshots) live.
    std::filesystem::path DataDir() const;
    void SetSeed(uint64_t seed) { options_.seed = seed; }
    void SetFrameTime(float seconds) { options_.frameTime = seconds; }

    // Work for the moment after the run's statics are reset and before the first scene is
    // built, such as choices the first scene reads.
    void BeforeFirstScene(std::function<void()> step);
    // Prepares the mission choices and makes the level the first scene. False, with `why`,
    // when the game's choice statics are not there to set.
    bool ChooseMission(const MissionChoice& choice, std::string* why);

    // Starts the run in `scene` (a name or a build index; empty: the level when a mission was
    // chosen, else build index 0). Builds the scene and runs no frame. False, after a log line,
    // when the scene is not in the build.
    bool Start(std::string_view scene = "");
    bool started() const { return started_; }
    // Ends the run as a quit would and starts the program afresh on the same options, the
    // store read again from its file, so only what reached it survives, as after a relaunch.
    bool Restart(std::string_view scene = "");
    // One frame at the frame time. A quit asked during it ends the run.
    void Frame();
    bool ended() const { return ended_; }
    // OnApplicationQuit, then every object goes. Does nothing the second time.
    void End();

private:
    void OpenStore();

    ProgramOptions options_;
    // The store outlives the engine, so components that write progress while the run ends
    // still reach the file.
    engine::Store store_;
    engine::Engine engine_;
    std::vector<std::function<void()>> beforeFirstScene_;
    std::string firstScene_ = "0";
    bool started_ = false;
    bool ended_ = false;
};

// Makes every engine and game type known by name. Safe to call more than once.
void RegisterTypes();
// Whether the game has the statics a mission choice sets; `why` names the one missing.
bool MissionChoiceAvailable(std::string* why);

}  // namespace app
