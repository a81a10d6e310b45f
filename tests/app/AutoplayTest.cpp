// `outpost --headless --autoplay`: the bot plays mission 1 of either environment and wins it, and
// its transcript tells the mission, each kill with its coins, and the outcome.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include "app/AutoplayRun.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/support/DataDir.h"

namespace {

struct AutoplayRunTest : ::testing::TestWithParam<int> {
    std::ostringstream out, err;
    std::filesystem::path data =
        support::FreshDataDir("autoplay-" + std::to_string(GetParam()) + "-" + support::TestName());

    int Run(std::vector<std::string> args) {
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

// Another program holds the store's write lock for the whole run: the transcript must not read
// as if the win were saved, and what was saved before stays.
using AutoplayStoreTest = AutoplayRunTest;

TEST_P(AutoplayStoreTest, AWinThatCannotBeSavedSaysSo) {
    const std::filesystem::path file = data / "prefs.db";
    {
        engine::Store store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("cash", 800);
    }
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &lock), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int code = Run({"--mission", "1"});
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);

    EXPECT_EQ(code, 1);
    EXPECT_THAT(out.str(), testing::HasSubstr("MISSION COMPLETE"));
    EXPECT_THAT(out.str(), testing::ContainsRegex("NOT SAVED to " + file.string() +
                                                  ": .*Unlocked = 1, cash = [0-9]+"));
    engine::Store store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("cash"), 800);
}

INSTANTIATE_TEST_SUITE_P(Desert, AutoplayStoreTest, testing::Values(0));

}  // namespace
