/*
 * Checks a command line in two stages. ParseCommandLine turns arguments into a line or refuses
 * them with exit code 2 and the usage text, and Launch then refuses a well-formed line whose run
 * it cannot do, also with 2. Both write to streams handed in, so the tests can read the text back.
 * An exit code of -1 from the parser means that the line is good and the program should go on, so
 * the tests check it before using the line.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launch.h"

namespace {

struct Parsed {
    app::ParsedCommandLine parsed;
    std::string out, err;
};

// The texts start empty and are filled in afterwards, because the streams hold the whole output
// only once the parser has returned.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "outpost");
    std::ostringstream out, err;
    Parsed r{app::ParseCommandLine(int(args.size()), args.data(), out, err), "", ""};
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(CommandLine, BadOptionsPrintTheUsageAndExitTwo) {
    // Missions 0 and 11 and gun 4 are out of range, and the twenty-digit seed is more than 64 bits
    // can hold. The replay rows refuse options that set up a run of their own, and --at without a
    // screenshot.
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},         {"--env", "2"},      {"--env", "snow"},
        {"--mission", "0"},  {"--mission", "11"}, {"--gun", "-1"},
        {"--gun", "4"},      {"--gun", "999"},
        {"--frames", "2.5"}, {"--seed", "-3"},    {"--seed", "99999999999999999999"},
        {"--scenario"},      {"extra"},            {"--ad-fill", "1.5"},
        {"--ad-fill", "-0.1"}, {"--ad-fill", "half"},
        {"--replay", "a.rec", "--autoplay"}, {"--replay", "a.rec", "--mission", "2"},
        {"--replay", "a.rec", "--seed", "1"}, {"--replay", "a.rec", "--screenshot", "a.png",
                                              "--at", "-1"},
        {"--at", "3"},       {"--replay", "a.rec", "--at", "3"},
    };
    for (const auto& args : cases) {
        Parsed r = Parse(args);
        EXPECT_EQ(r.parsed.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("Usage: outpost"), std::string::npos) << args[0];
    }
}

TEST(CommandLine, HelpGoesToStandardOutput) {
    Parsed r = Parse({"--help"});
    EXPECT_EQ(r.parsed.exitCode, 0);
    EXPECT_NE(r.out.find("--scenario FILE"), std::string::npos);
}

TEST(CommandLine, AMissionTakesTheFirstValuesForWhatIsNotGiven) {
    Parsed r = Parse({"--mission", "3", "--seed", "9", "--data-dir", "/tmp/x", "--content", "c"});
    ASSERT_EQ(r.parsed.exitCode, -1) << r.err;
    auto mission = r.parsed.line.Mission();
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->env, 0);
    EXPECT_EQ(mission->mission, 3);
    EXPECT_EQ(mission->gun, 0);
    app::ProgramOptions o = r.parsed.line.Options();
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.contentDir, "c");
    // Without a mission option there is no mission at all, rather than one made of zeros.
    EXPECT_FALSE(Parse({"--headless"}).parsed.line.Mission());
}

TEST(CommandLine, FrontEndsNotBuiltYetOrMisusedExitTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // These lines all pass the parser, so the refusal has to come from Launch.
    const Case cases[] = {
        {{}, "the window front end is not built yet"},
        {{"--env", "1", "--mission", "3"}, "the window front end is not built yet"},
        {{"--screenshot", "a.png", "--frames", "3"}, "--screenshot is not available yet"},
        {{"--headless"}, "--headless needs --scenario, --autoplay or --frames"},
        {{"--frames", "3"}, "--frames goes with --headless or --screenshot"},
        {{"--headless", "--scenario", "a.scn", "--autoplay"}, "two different runs"},
        {{"--headless", "--scenario", "/nonexistent.scn"}, "cannot read the scenario"},
    };
    for (const Case& c : cases) {
        Parsed r = Parse(c.args);
        ASSERT_EQ(r.parsed.exitCode, -1) << r.err;
        std::ostringstream out, err;
        EXPECT_EQ(app::Launch(r.parsed.line, out, err), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

}  // namespace
