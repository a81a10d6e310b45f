/*
 * Settles which combinations of options may run, then hands the work to one front end. Each test
 * relies on the ones before it: once --scenario and --autoplay have been dealt with, the tests on
 * --headless and --frames only see plain runs. RunHeadless builds its own Program, while the
 * windowed path has none and has to register the types itself.
 */
#include "app/Launch.h"

#include "app/AutoplayRun.h"
#include "app/ScenarioPlatform.h"
#include "app/ScenarioRunner.h"

namespace app {

namespace {

int NotAvailable(const char* what, std::ostream& err) {
    err << "outpost: " << what << " is not available yet\n";
    return 2;
}

// Runs the game with no window for a number of frames, or until it quits.
int RunHeadless(const CommandLine& line, std::ostream& err) {
    Program program(line.Options());
    std::string why;
    if (auto mission = line.Mission(); mission && !program.ChooseMission(*mission, &why)) {
        err << "outpost: " << why << "\n";
        return 2;
    }
    if (!program.Start()) return 2;
    // Launch has already turned away --headless without --frames, so frames holds a value here.
    // With 0 the first scene is built and no frame runs.
    for (int i = 0; i < *line.frames && !program.ended(); ++i) program.Frame();
    return 0;
}

}  // namespace

int Launch(const CommandLine& line, std::ostream& out, std::ostream& err) {
    RegisterAutoplayCommand();
    RegisterPlatformProbes();
    if (!line.scenario.empty() && line.autoplay)
        return UsageError("--scenario and --autoplay are two different runs", err);
    if (!line.scenario.empty())
        return scenario::RunScenarioFile(line.scenario, line.Options(), line.Mission(), out, err);
    if (line.autoplay) return RunAutoplay(line, out, err);
    if (!line.screenshot.empty()) return NotAvailable("--screenshot", err);
    if (line.headless && !line.frames)
        return UsageError("--headless needs --scenario, --autoplay or --frames", err);
    if (line.frames && !line.headless)
        return UsageError("--frames goes with --headless or --screenshot", err);
    if (line.headless) return RunHeadless(line, err);
    // The check below looks statics up by type name, and no Program has been built on this path to
    // register them.
    RegisterTypes();
    std::string why;
    if (line.Mission() && !MissionChoiceAvailable(&why)) {
        err << "outpost: " << why << "\n";
        return 2;
    }
    err << "outpost: the window front end is not built yet; use --headless with --scenario or "
           "--frames\n";
    return 2;
}

}  // namespace app
