// `outpost --headless --autoplay`: the bot plays mission 1 of either environment and wins it, and
// its transcript tells the mission, each kill with its coins, and the outcome.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"

namespace {

struct AutoplayRunTest : ::testing::TestWithParam<int> {
    std::ostringstream out, err;
    int Run(std::vector<std::string> args) {
        std::filesystem::path data =
            std::filesystem::path(testing::TempDir()) /
            ("autoplay-" + std::to_string(GetParam()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        args.insert(args.begin(), "outpost");
        for (const char* extra : {"--headless", "--autoplay", "--data-dir"}) args.push_back(extra);
        args.push_back(data.string());
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        app::ParsedCommandLine parsed =
            app::ParseCommandLine(int(argv.size()), argv.data(), out, err);
        EXPECT_LT(parsed.exitCode, 0) << err.str();
        int code = app::RunAutoplay(parsed.line, out, err);
        engine::LogSink::Get().SetEcho(false);
        return code;
    }
};

TEST_P(AutoplayRunTest, WinsMissionOneAndTellsHowItWent) {
    const int env = GetParam();
    ASSERT_EQ(Run({"--env", std::to_string(env), "--mission", "1"}), 0) << out.str() << err.str();
    const std::string text = out.str();
    EXPECT_THAT(text, testing::StartsWith(std::string("Mission 1 in the ") +
                                          (env == 0 ? "desert" : "snow") +
                                          ": 3 soldiers to kill in 02:00, with the AssaultRifle."));
    // Replacements met in the 3 s before the success panel can add kills beyond the target;
    // they pay like the others.
    int kills = 0;
    while (text.find("kill " + std::to_string(kills + 1) + "/3: +100 coins, cash " +
                     std::to_string(100 * (kills + 1))) != std::string::npos)
        ++kills;
    EXPECT_GE(kills, 3);
    const std::string cash = std::to_string(100 * kills + 500);
    EXPECT_THAT(text, testing::ContainsRegex("MISSION COMPLETE with [0-9:]+ left\\. Cash " + cash +
                                             " \\(\\+" + cash + "\\)\\. Mission 2 is open\\."));
}

INSTANTIATE_TEST_SUITE_P(Environments, AutoplayRunTest, testing::Values(0, 1));

}  // namespace
