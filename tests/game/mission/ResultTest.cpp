// A mission's result on the real level: the win pays and unlocks once whatever the frame times
// and slow motion around the last kill, and the first result panel to stop game time decides,
// even when both fall due in one frame or game time is resumed behind the panel.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/damage/CharacterDamage.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"
#include "game/progress/Choice.h"
#include "tests/support/DataDir.h"
#include "tests/support/Frames.h"
#include "tests/support/LevelStart.h"

using namespace engine;
using game::Vonk_GameScript;

namespace {

constexpr int kCash = 1000;
// Mission 3 (index 2): no cut scene; "Unlocked" at its index, so a win opens mission 4.
constexpr int kMission = 2;

enum class SlowMotion { Off, EndsBeforeTheWin, LastsThroughTheWin };
const char* const kSlowMotionNames[] = {"off", "ending before the win", "lasting through it"};

class ResultTest : public ::testing::Test {
protected:
    std::unique_ptr<app::Program> program;
    float frameTime = 1.0f / 60.0f;

    void Open(float fps) {
        LogSink::Get().SetEcho(false);
        frameTime = 1.0f / fps;
        app::ProgramOptions options;
        options.contentDir = OUTPOST_CONTENT_DIR;
        options.dataDir = support::FreshDataDir("result-" + support::TestName());
        options.frameTime = frameTime;
        program.reset();  // one engine at a time: the last case's goes first
        program = std::make_unique<app::Program>(options);
        program->store().SetInt("cash", kCash);
        program->store().SetInt("Unlocked", kMission);
        program->BeforeFirstScene([] { game::choice::Vonk_MenuScript::LevelIndex = kMission; });
        ASSERT_TRUE(program->Start(app::kLevelScene));
        level_test::TakeControl(*program);
    }
    Vonk_GameScript& Mission() { return *Vonk_GameScript::instance; }
    bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

    void Seconds(float seconds) { support::RunSeconds(*program, seconds, frameTime); }
    // Runs normal frames while the next one would stay short of `due`.
    void RunUpTo(float due) {
        while (Time::time + frameTime * Time::timeScale < due - 1e-4f) program->Frame();
    }
    // The last target, killed by the player through the damage model: +100 and the win due
    // 3 s of game time later. Returns that moment.
    float KillTheLast() {
        auto* enemy = static_cast<game::CharacterDamage*>(
            program->engine().FindObjectOfType(TypeOf<game::CharacterDamage>()));
        EXPECT_NE(enemy, nullptr);
        Vonk_GameScript::enemycounter = 1;
        enemy->ApplyDamage(
            {.amount = 1000, .direction = Vec3::forward, .point = Vec3::zero, .byPlayer = true});
        EXPECT_TRUE(Vonk_GameScript::EnemyDes);
        program->Frame();  // the controller sees the flag and schedules its first call
        return Time::time + 3.0f;
    }
    void ExpectWonOnce() {
        EXPECT_TRUE(Shown(Mission().CompletePanel));
        EXPECT_FALSE(Shown(Mission().FailPanel));
        EXPECT_EQ(program->store().GetInt("cash"), kCash + 100 + 500);
        EXPECT_EQ(program->store().GetInt("Unlocked"), kMission + 1);
    }
};

TEST_F(ResultTest, AWinPaysAndUnlocksOnceWhateverTheFrameTimesAndSlowMotion) {
    struct Case {
        float fps;
        float frameAtTheWin;  // s of real time; 0: an ordinary frame
        SlowMotion slow;
    };
    const Case cases[] = {
        {30, 0, SlowMotion::Off},
        {60, 0, SlowMotion::Off},
        {144, 0, SlowMotion::Off},
        {60, 0.1f, SlowMotion::Off},
        {60, 0.5f, SlowMotion::Off},
        {30, 0, SlowMotion::EndsBeforeTheWin},
        {144, 0, SlowMotion::EndsBeforeTheWin},
        {60, 0.1f, SlowMotion::EndsBeforeTheWin},
        {144, 0.5f, SlowMotion::EndsBeforeTheWin},
        {60, 0.1f, SlowMotion::LastsThroughTheWin},
        {30, 0.5f, SlowMotion::LastsThroughTheWin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fps << " fps, a frame of " << c.frameAtTheWin
                     << " s at the win, slow motion " << kSlowMotionNames[int(c.slow)]);
        Open(c.fps);
        game::FPSPlayer& player = *game::FPSPlayer::Instan;
        if (c.slow != SlowMotion::Off) {
            player.ActivateBulletTime(c.slow == SlowMotion::EndsBeforeTheWin ? 0.5f : 10.0f);
            Seconds(0.3f);
        }
        const float due = KillTheLast();
        RunUpTo(due);
        if (c.slow == SlowMotion::EndsBeforeTheWin) {
            EXPECT_EQ(Time::timeScale, 1.0f);
        } else if (c.slow == SlowMotion::LastsThroughTheWin) {
            EXPECT_LT(Time::timeScale, 1.0f);
        }
        EXPECT_FALSE(Shown(Mission().CompletePanel));
        if (c.frameAtTheWin > 0) {
            program->SetFrameTime(c.frameAtTheWin);
            program->Frame();
            program->SetFrameTime(frameTime);
        }
        Seconds(1);
        ExpectWonOnce();
        EXPECT_EQ(Time::timeScale, 0.0f);

        // Game time resumed behind the success panel lets the calls still pending fall due.
        Mission().ResumeCall_Button();
        Seconds(4);
        ExpectWonOnce();
    }
}

TEST_F(ResultTest, TheFirstPanelToStopTimeDecidesEvenWithinOneFrame) {
    struct Case {
        float failureAfterTheWin;  // s of game time from the win falling due to the failure
        float frame;               // s of real time of the frame in which both fall due
    };
    const Case cases[] = {{0.1f, 0.5f}, {-0.1f, 0.5f}, {0.04f, 0.1f}, {-0.04f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "failure " << c.failureAfterTheWin
                                        << " s after the win, frame " << c.frame << " s");
        Open(60);
        const float win = KillTheLast();
        // The player dies; the failure panel is due 1 s after the controller sees it.
        RunUpTo(win + c.failureAfterTheWin - 1);
        Vonk_GameScript::FailCaled = true;
        program->Frame();
        const float failure = Time::time + 1;
        const bool won = win < failure;
        ASSERT_EQ(won, c.failureAfterTheWin > 0);
        RunUpTo(std::min(win, failure) - 0.005f);
        EXPECT_FALSE(Shown(Mission().CompletePanel) || Shown(Mission().FailPanel));
        program->SetFrameTime(c.frame);
        program->Frame();
        program->SetFrameTime(frameTime);
        ASSERT_GE(Time::time, std::max(win, failure));  // both fell due in that frame
        const auto expectOnePanel = [&] {
            EXPECT_EQ(Shown(Mission().CompletePanel), won);
            EXPECT_EQ(Shown(Mission().FailPanel), !won);
            EXPECT_EQ(program->store().GetInt("cash"), kCash + 100 + (won ? 500 : 0));
            EXPECT_EQ(program->store().GetInt("Unlocked"), kMission + (won ? 1 : 0));
        };
        expectOnePanel();

        // Game time resumed behind either panel changes nothing; neither does the time-out.
        Mission().RewadedClose();
        Seconds(3);
        Mission().OnTimesUp();
        expectOnePanel();
    }
}

TEST_F(ResultTest, ExtraTimeAfterATimeOutPutsTheMissionBackInPlay) {
    // The target is reached, then the mission fails before the win falls due; the extra time
    // is given as the failure panel's offer gives it. Only a failure of the clock is undone.
    for (bool timeOut : {true, false}) {
        SCOPED_TRACE(timeOut ? "the time ran out" : "the player died");
        Open(60);
        KillTheLast();
        Seconds(1);
        if (timeOut)
            WriteField(game::Time_Manager::Instance.get(), "timeToCompleteLevel", 0.5f);
        else
            Vonk_GameScript::FailCaled = true;
        Seconds(1.2f);
        EXPECT_TRUE(Shown(Mission().FailPanel));
        EXPECT_EQ(Time::timeScale, 0.0f);
        Mission().FailPanel->SetActive(false);
        game::Time_Manager::Instance->starton_failtime();
        Mission().RewadedClose();
        Seconds(3);
        EXPECT_EQ(Shown(Mission().CompletePanel), timeOut);
        EXPECT_EQ(program->store().GetInt("cash"), kCash + 100 + (timeOut ? 500 : 0));
        EXPECT_EQ(program->store().GetInt("Unlocked"), kMission + (timeOut ? 1 : 0));
    }
}

TEST_F(ResultTest, ALeavingButtonLetsTheNextMissionCountAgain) {
    Open(60);
    const float due = KillTheLast();
    RunUpTo(due);
    Seconds(0.1f);
    ExpectWonOnce();
    Mission().RestartCall_Button();
    program->Frame();  // the restart loads the level again
    level_test::TakeControl(*program);
    EXPECT_FALSE(Vonk_GameScript::EnemyDes);
    Seconds(0.5f);
    KillTheLast();
    Seconds(3.1f);
    EXPECT_TRUE(Shown(Mission().CompletePanel));
    EXPECT_EQ(program->store().GetInt("cash"), kCash + 2 * (100 + 500));
}

}  // namespace
