/*
 * Turns the program's arguments into a checked CommandLine and derives the mission choice and
 * program options from it. ParseCommandLine builds a Parser, whose options write straight into its
 * own line, and copies that line out only when parsing succeeds. An exitCode left at -1 means go
 * on; help gives 0 and errors go through UsageError, which gives 2.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "game/progress/Choice.h"

namespace app {

namespace {

// The examples and exit codes are written by hand and must be kept in step with the code; the
// option list in the help comes from the registrations in Parser.
constexpr const char* kDescription =
    "Outpost, a first-person mission shooter.\n"
    "  outpost                                  the window, from the first scene\n"
    "  outpost --env 1 --mission 3 --gun 2      straight into a mission (env 0 desert, 1 snow)\n"
    "  outpost --headless --autoplay [--env --mission --gun]   the bot plays one mission\n"
    "  outpost --headless --scenario FILE       run a scenario file; exit 0 when it ran to its\n"
    "                                           end, 1 when an expect failed, 2 on an error\n"
    "  outpost --headless --frames N            run N frames with no window\n"
    "  outpost --screenshot FILE --frames N     render N frames and write a PNG\n"
    "  outpost --replay FILE [--headless]       replay a recorded session; exit 0 when it\n"
    "                                           matched to its end, 1 where it differs\n"
    "  outpost --replay FILE --screenshot OUT [--at SECONDS]   picture a moment of it";

// Counts and seeds: digits only, up to `max`, so "-1", "2.5" and overflowing values are
// refused with a plain message instead of being wrapped.
CLI::Validator WholeNumber(uint64_t max) {
    return CLI::Validator(
        [max](std::string& text) {
            uint64_t n = 0;
            // Parsing into an unsigned type refuses a minus sign, and an overflow sets ec. For
            // "2.5" it stops at the dot with n = 2, so the test that end reached the last
            // character is what refuses it.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n > max)
                return fmt::format("must be a whole number from 0 to {}, not '{}'", max, text);
            return std::string();
        },
        "N");
}

// The options in cli hold references into line, so both have to live together and stay in place
// until parsing is done.
struct Parser {
    CLI::App cli{kDescription, "outpost"};
    CommandLine line;

    Parser() {
        cli.add_flag("--headless", line.headless, "No window and no sound device");
        cli.add_flag("--autoplay", line.autoplay, "The bot plays the player");
        cli.add_option("--scenario", line.scenario, "Scenario file to run")->type_name("FILE");
        cli.add_option("--env", line.env, "0 desert, 1 snow")->check(CLI::Range(0, 1));
        cli.add_option("--mission", line.mission, "Mission 1..10")->check(CLI::Range(1, 10));
        cli.add_option("--gun", line.gun, "Gun carousel index")
            ->check(CLI::Range(0, game::choice::kCarouselGuns - 1));
        cli.add_option("--screenshot", line.screenshot, "PNG to write")->type_name("FILE");
        cli.add_option("--frames", line.frames, "Frames to run")->check(WholeNumber(INT32_MAX));
        cli.add_option("--data-dir", line.dataDir, "Where the saved progress lives")
            ->type_name("DIR");
        cli.add_option("--seed", line.seed, "The run's random seed")->check(WholeNumber(INT64_MAX));
        cli.add_option("--ad-fill", line.adFill, "Share of ad loads the simulated network fills")
            ->check(CLI::Range(0.0f, 1.0f))
            ->type_name("RATE");
        cli.add_option("--ad-error", line.adError, "Every ad load fails with this message")
            ->type_name("MESSAGE");
        cli.add_option("--content", line.contentDir, "Content folder (holds build.json)")
            ->type_name("DIR");
        // A replay starts as its session did: it takes no choices of its own.
        cli.add_option("--replay", line.replay, "A recorded session to replay")
            ->type_name("FILE")
            ->excludes("--scenario")
            ->excludes("--autoplay")
            ->excludes("--env")
            ->excludes("--mission")
            ->excludes("--gun")
            ->excludes("--frames")
            ->excludes("--seed");
        // needs and excludes look the other option up by name at once, so --at has to be added
        // after --replay and --screenshot, and --replay after those it excludes.
        cli.add_option("--at", line.at, "Seconds into the replayed session to picture")
            ->type_name("SECONDS")
            ->check(CLI::NonNegativeNumber)
            ->needs("--replay")
            ->needs("--screenshot");
    }
};

std::string DefaultContentDir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("OUTPOST_CONTENT"); env && *env) return env;
    return OUTPOST_CONTENT_DIR;
}

std::string Usage() {
    return Parser().cli.help();
}

}  // namespace

std::optional<MissionChoice> CommandLine::Mission() const {
    if (!env && !mission && !gun) return std::nullopt;
    // One option is enough: --mission 3 alone keeps the default env and gun. The number stays
    // 1-based here; Program::ChooseMission subtracts 1 for the level index.
    MissionChoice choice;
    choice.env = env.value_or(choice.env);
    choice.mission = mission.value_or(choice.mission);
    choice.gun = gun.value_or(choice.gun);
    return choice;
}

bool CommandLine::Windowed() const {
    // A screenshot counts as windowed even with --headless, while a scenario file alone does not
    // open a window.
    return !screenshot.empty() || (!headless && scenario.empty());
}

ProgramOptions CommandLine::Options() const {
    ProgramOptions o;
    o.contentDir = contentDir;
    o.dataDir = dataDir;
    // No seed and --seed 0 come out the same. The cast can't wrap, since the validator has refused
    // negative values.
    o.seed = seed ? uint64_t(*seed) : 0;
    o.adFill = adFill;
    o.adError = adError;
    return o;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    Parser parser;
    ParsedCommandLine result;
    try {
        parser.cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would
        // end as a usage error with code 2.
        out << parser.cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = UsageError(e.what(), err);
        return result;
    }
    result.line = parser.line;
    if (result.line.contentDir.empty()) result.line.contentDir = DefaultContentDir();
    return result;
}

int UsageError(const std::string& message, std::ostream& err) {
    err << "outpost: " << message << "\n\n" << Usage();
    return 2;
}

}  // namespace app
