#pragma once
// The scenario runner: `outpost --headless --scenario FILE` runs the real game with no window,
// one command per line (design.md, "The scenario runner — a contract"):
//
//   store int|float|string "key" VALUE   seed N   fps N   set TARGET VALUE   start [SCENE]
//   frames N   seconds S   until COND [max S]   call Class.Operation [ARG]   click "path"
//   type "path" "text"   hold "Action" [S]   release "Action"   press "Action"
//   axis "Axis" V   key NAME   autoplay on|off   expect COND   print EXPR   dump
//   restart [SCENE]
//
// `restart` ends the run as quitting the game would and starts the program again on the same
// data folder, in SCENE (default: as the first start): only what the store saved survives.
//
// Time moves only in frames, seconds (round(S × fps) frames), until, hold with a time, press
// and key (exactly one frame each). Under the player's frame-rate cap a frame lasts at least
// the cap's time, as in the window: `fps 240` with a cap of 60 runs 60 frames a second. `store`, `seed`, `fps` and `set` of a static before
// `start` prepare the run; the statics are set again right after the run resets them. Any
// other command that needs the world starts the run first, in the default scene.
//
// `until` checks before each frame and fails like an expect after `max` seconds (default 60);
// while a thing it reads is missing (no instance, no object at a path) it keeps waiting.
//
// Exit codes: 0 the file ran to its end; 1 an expect or until failed, with
// `FILE:LINE: expected EXPR OP VALUE, got ACTUAL`; 2 `FILE:LINE: error: ...` for a line that
// can't be parsed, an unknown name, path or operation, a refused click, a service not there.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/Program.h"
#include "app/Scenario.h"
#include "app/ScenarioEval.h"

namespace app::scenario {

class Runner {
public:
    Runner(Program& program, const Script& script, std::ostream& out, std::ostream& err);
    int Run();

private:
    struct Failed {
        std::string message;
    };

    void Execute(const Command& c);
    void Prepare(const Command& c);
    void Set(const Command& c);
    void StartRun(const std::string& scene);
    void EnsureStarted();
    void RunFrames(int frames);
    int FramesFor(float seconds) const;
    float FrameSeconds() const;
    void Until(const Command& c);
    Evaluator::Outcome Check(const Condition& condition, bool missingIsFalse) const;
    void Call(const Command& c);
    void Click(const Command& c);
    void Type(const Command& c);
    void Service(const Command& c);
    [[noreturn]] void Fail(const Command& c, const std::string& actual) const;

    Program& program_;
    const Script& script_;
    std::ostream& out_;
    std::ostream& err_;
    Evaluator eval_;
    float fps_;
};

// Reads, parses and runs a scenario file; returns the exit code. `prepare` sees the program
// before its run starts (the desktop hooks its renderer in there to picture a scenario).
int RunScenarioFile(const std::string& file, const ProgramOptions& options,
                    const std::optional<MissionChoice>& mission, std::ostream& out,
                    std::ostream& err, const std::function<void(Program&)>& prepare = {});

}  // namespace app::scenario
