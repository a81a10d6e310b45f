/*
 * Takes app::Program through its life: build it, choose a mission or not, start a scene, step
 * frames and end. Game choices and engine time sit in statics shared by the whole process, while
 * the store belongs to the data folder. The tests therefore check what a start resets, what it
 * keeps and when a quit takes effect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Program.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progress/Choice.h"
#include "tests/support/DataDir.h"

using app::Program;
using game::choice::Vonk_MenuScript;
using game::choice::Weapon_Selection;

namespace {

// Asks the program to quit in its second frame and counts the quit calls it gets.
struct Quitter : engine::Behaviour {
    ENGINE_TYPE(Quitter);
    // Static, so the test can read the count without holding the component; it must be zeroed
    // before each run that checks it.
    static inline int quitCalls = 0;
    int frames = 0;
    void Update() override {
        if (++frames == 2) engine::Application::Quit();
    }
    void OnApplicationQuit() override { ++quitCalls; }
};
void Quitter::Describe(engine::TypeInfo<Quitter>&) {}

struct ProgramFixture : ::testing::Test {
    app::ProgramOptions options;
    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        options.contentDir = std::filesystem::path(OUTPOST_TEST_DIR) / "scenarios/content";
        // A folder named after the test keeps values saved by one test out of the next.
        options.dataDir = support::FreshDataDir("program-test-" + support::TestName());
    }
};

TEST_F(ProgramFixture, TwoRunsInOneProcessShareTheStoreButNotTheStatics) {
    {
        // The block destroys the first program before the second opens the same data folder. The
        // stored cash must carry over, but Env, set to 1 here, must be back at 0 after the second
        // start.
        Program first(options);
        ASSERT_TRUE(first.Start("Second"));
        Vonk_MenuScript::Env = 1;
        first.store().SetInt("cash", 700);
        first.Frame();
    }
    Program second(options);
    EXPECT_EQ(second.store().GetInt("cash"), 700);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(Vonk_MenuScript::Env, 0);
    EXPECT_EQ(second.engine().activeScene().name, "Panels");
    // Starting loads the scene without counting a frame; only Frame moves the counter.
    EXPECT_EQ(engine::Time::frameCount, 0);
    second.Frame();
    EXPECT_EQ(engine::Time::frameCount, 1);
}

TEST_F(ProgramFixture, AQuitEndsTheRunAfterItsFrame) {
    Program program(options);
    engine::TypeOf<Quitter>();
    program.engine().RegisterScene("Quit", 9, [](engine::Scene&) {
        engine::GameObject::Create("Quitter")->AddComponent<Quitter>();
        return true;
    });
    Quitter::quitCalls = 0;
    ASSERT_TRUE(program.Start("Quit"));
    program.Frame();
    EXPECT_FALSE(program.ended());
    program.Frame();
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(Quitter::quitCalls, 1);
    // After the end, both calls must change nothing: the frame count stays at 2 and the quit is
    // not announced again.
    program.Frame();
    program.End();
    EXPECT_EQ(engine::Time::frameCount, 2);
    EXPECT_EQ(Quitter::quitCalls, 1);
}

TEST_F(ProgramFixture, AMissionChoiceSurvivesTheStartOfTheRun) {
    Program program(options);
    // The choice is environment 1, mission 4, gun 2. Missions count from 1 but LevelIndex from 0,
    // so 3 is expected below.
    ASSERT_TRUE(program.ChooseMission({1, 4, 2}, nullptr));
    Vonk_MenuScript::LevelIndex = 8;  // a leftover the run's start must not keep
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.engine().activeScene().name, app::kLevelScene);
    EXPECT_EQ(Vonk_MenuScript::Env, 1);
    EXPECT_EQ(Vonk_MenuScript::LevelIndex, 3);
    EXPECT_EQ(Weapon_Selection::current_Gun, 2);
}

TEST_F(ProgramFixture, AnUnknownSceneIsRefusedWithALogLine) {
    Program program(options);
    engine::LogSink::Get().Clear();
    EXPECT_FALSE(program.Start("Nowhere"));
    EXPECT_TRUE(engine::LogSink::Get().Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(ProgramFixture, HeadlessFramesFollowTheFrameTime) {
    Program program(options);
    program.SetFrameTime(0.25f);
    ASSERT_TRUE(program.Start());
    // Four frames of 0.25 s make 1.0 s, whatever time the test really takes.
    for (int i = 0; i < 4; ++i) program.Frame();
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime, 1.0f);
}

}  // namespace
