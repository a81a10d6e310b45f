/*
 * Plays missions back to back in a single Program and watches the resident memory of the process.
 * Each round runs frames until the session reports an outcome or the time budget is spent, presses
 * the button that leads on, gives the scene switch a frame and readies the session for the next
 * mission. Whatever breaks this chain ends the soak early with `stuck` set. Memory is read only
 * after every hundredth mission, so a run of fewer than 100 reports none.
 */
#include "app/Soak.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

#include "app/AutoplayRun.h"
#include "app/ScenarioWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/progress/Choice.h"

namespace app {

namespace {

constexpr float kSpareSeconds = 20;  // past the mission's clock, for the result panel to open
constexpr double kGrowth = 1.05;

// Presses the button at `path` as a player would; false when it is not there to press.
bool Press(const char* path) {
    engine::GameObject* go = scenario::FindPath(path);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && button->IsPressable() && button->Press();
}

}  // namespace

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    // The first two fields of statm are total and resident size in pages, hence the page size:
    // 1000 resident pages of 4096 bytes are 4,096,000 bytes.
    if (!(statm >> size >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

SoakResult Soak(const ProgramOptions& options, int missions, std::ostream& out) {
    SoakResult result;
    engine::LogSink::Get().SetEcho(false);
    Program program(options);
    std::string why;
    if (!program.ChooseMission(MissionChoice{}, &why) || !program.Start()) {
        out << "soak: cannot start the first mission: " << why << "\n";
        result.stuck = true;
        return result;
    }
    AutoplaySession session(program.engine(), [](const std::string&) {});
    const int framesPerSecond = int(1.0f / program.options().frameTime);
    long baseline = 0;
    for (int m = 1; m <= missions; ++m) {
        // The level needs a frame or two before its clock can be read.
        for (int i = 0; i < 2; ++i) program.Frame();
        // A budget in frames, so that a mission which never ends can't hang the loop: 90 seconds
        // left at 50 frames a second give (90 + 20) × 50 = 5500 frames.
        const int frames = int((AutoplayReport::TimeLeft() + kSpareSeconds) * framesPerSecond);
        for (int i = 0; i < frames && session.outcome() == AutoplayReport::Outcome::Running; ++i)
            program.Frame();
        const auto outcome = session.outcome();
        // Read before the button is pressed, since going on may change the level. The index counts
        // from 0, so 9 is the tenth mission.
        const int mission = game::choice::Vonk_MenuScript::LevelIndex + 1;
        const bool won = outcome == AutoplayReport::Outcome::Won;
        // Still Running here means the budget ran out; no button is pressed then.
        if (outcome == AutoplayReport::Outcome::Running ||
            !Press(won ? "Canvas/CompletePanel/Next" : "Canvas/FailPanel/Restart")) {
            out << fmt::format("soak: mission {} (number {}) did not end with its result panel\n",
                               m, mission);
            result.stuck = true;
            return result;
        }
        (won ? result.won : result.failed) += 1;
        program.Frame();  // the scene switch
        if (won && mission == 10) {
            // The tenth mission's Next leads to the menu; its Play button back into a mission.
            if (!Press("Canvas/Play")) {
                out << "soak: the menu has no Play button to go on with\n";
                result.stuck = true;
                return result;
            }
            program.Frame();
        }
        // Done only once the way into the next mission is clear, after the detour through the
        // menu.
        session.NextMission();
        // Emptied after each mission so that stored log lines don't add up and pass for a leak.
        engine::LogSink::Get().Clear();
        if (m % 100 != 0) continue;
        const long rss = ResidentBytes();
        // Mission 100 sets the baseline and so can't count as growth itself. With a baseline of
        // 200 MB, later readings above 210 MB do. If the baseline could not be read it stays 0,
        // and growth is never reported.
        if (m == 100) baseline = rss;
        const bool grew = baseline > 0 && double(rss) > double(baseline) * kGrowth;
        out << fmt::format("soak: {} missions ({} won, {} failed): resident {:.1f} MB{}\n", m,
                           result.won, result.failed, double(rss) / 1e6,
                           grew ? fmt::format(", more than {:.0f} % over mission 100",
                                              (kGrowth - 1) * 100)
                                : "");
        out.flush();
        // Stays set once a reading was too high, even if memory falls again later.
        result.grew = result.grew || grew;
    }
    return result;
}

}  // namespace app
