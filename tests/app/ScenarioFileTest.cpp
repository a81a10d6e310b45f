/*
 * Runs scenario files from disk through RunScenarioFile and checks the exit code together with the
 * exact text on both streams. Each test has its own folder, with the program's data in a subfolder
 * beside the scenario.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "tests/support/DataDir.h"

namespace {

namespace fs = std::filesystem;

struct ScenarioFile : ::testing::Test {
    fs::path dir;
    app::ProgramOptions options;
    std::ostringstream out, err;

    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        dir = support::FreshDataDir("scenario-file-" + support::TestName());
        // The folder must exist first, since one test writes its scenario into it and another
        // passes the folder itself as the scenario.
        fs::create_directories(dir);
        options.contentDir = fs::path(OUTPOST_TEST_DIR) / "scenarios/content";
        options.dataDir = dir / "data";
    }
    int Run(const fs::path& file) {
        return app::scenario::RunScenarioFile(file.string(), options, std::nullopt, out, err);
    }
};

TEST_F(ScenarioFile, AFolderIsRefusedWithAMessage) {
    EXPECT_EQ(Run(dir), 2);
    EXPECT_EQ(err.str(), "outpost: the scenario " + dir.string() + " is a folder, not a file\n");
}

// A print whose value cannot be had writes nothing, so no half line precedes the error.
TEST_F(ScenarioFile, APrintThatFailsWritesNoHalfLine) {
    const fs::path file = dir / "print.scn";
    std::ofstream(file) << "start\nprint 1\nprint Nope.x\n";
    EXPECT_EQ(Run(file), 2);
    EXPECT_EQ(out.str(), "1 = 1\n");
    EXPECT_NE(err.str().find(file.string() + ":3: error:"), std::string::npos) << err.str();
}

}  // namespace
