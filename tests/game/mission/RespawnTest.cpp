// Enemy replacement on the real level: one new enemy per removal while the mission runs (a
// killed soldier's once its body has lain for its time), none while paused, and none when the
// level is left.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "game/damage/CharacterDamage.h"
#include "game/mission/EnemyRespawn.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/progress/Choice.h"
#include "game/soldiers/NPCRegistry.h"
#include "tests/support/DataDir.h"
#include "tests/support/Frames.h"
#include "tests/support/LevelStart.h"

using namespace engine;

namespace {

class RespawnTest : public ::testing::Test {
protected:
    std::unique_ptr<app::Program> program;
    void SetUp() override {
        LogSink::Get().SetEcho(false);
        app::ProgramOptions options;
        options.contentDir = OUTPOST_CONTENT_DIR;
        options.dataDir = support::FreshDataDir("respawn-" + support::TestName());
        program = std::make_unique<app::Program>(options);
        // Mission 3 has no cut scene and five soldiers on its map.
        program->BeforeFirstScene([] { game::choice::Vonk_MenuScript::LevelIndex = 2; });
        ASSERT_TRUE(program->Start(app::kLevelScene));
        level_test::TakeControl(*program);
    }
    std::vector<Component*> Enemies() {
        return program->engine().FindObjectsOfType(TypeOf<game::EnemyRespawn>());
    }
    void KillOne() {
        Object::Destroy(Enemies().front()->gameObject());
        program->Frame();
    }
    void Seconds(float seconds) { support::RunSeconds(*program, seconds); }
    size_t Registered() {
        auto* registry = static_cast<game::NPCRegistry*>(
            program->engine().FindObjectOfType(TypeOf<game::NPCRegistry>()));
        return registry ? registry->Npcs.size() : 0;
    }
};

TEST_F(RespawnTest, AKilledSoldierLiesForItsTimeAndIsThenReplacedOnce) {
    ASSERT_EQ(Registered(), 5u);
    const auto* controller = game::Vonk_GameScript::instance.get();
    // The body goes inside the 3 s before the success panel, so the winning kill is replaced too.
    for (bool winning : {false, true}) {
        SCOPED_TRACE(winning ? "the kill that reaches the target" : "a kill");
        game::Vonk_GameScript::enemycounter = winning ? 1 : 5;
        auto* soldier = Enemies().front()->GetComponent<game::CharacterDamage>();
        ASSERT_NE(soldier, nullptr);
        const float stay = soldier->bodyStayTime;
        EXPECT_GT(stay, 1.0f);
        EXPECT_LT(stay, 3.0f);
        Ref<GameObject> body = soldier->gameObject();
        soldier->ApplyDamage(
            {.amount = 1000, .direction = Vec3::forward, .point = Vec3::zero, .byPlayer = true});
        Seconds(stay - 0.1f);
        EXPECT_TRUE(body);
        EXPECT_EQ(Registered(), 4u);
        Seconds(0.2f);
        EXPECT_FALSE(body);
        EXPECT_EQ(Registered(), 5u);
        EXPECT_EQ(Enemies().size(), 5u);
        EXPECT_FALSE(controller->CompletePanel->activeSelf());
        Seconds(5);
        EXPECT_EQ(Enemies().size(), 5u);
        EXPECT_EQ(controller->CompletePanel->activeSelf(), winning);
    }
}

TEST_F(RespawnTest, EachRemovalWhileRunningMakesOneReplacementAtARespawnPoint) {
    ASSERT_EQ(Enemies().size(), 5u);
    auto* controller = game::Vonk_GameScript::instance.get();
    for (int kill = 0; kill < 3; ++kill) {
        KillOne();
        ASSERT_EQ(Enemies().size(), 5u);
    }
    // The newest enemy stands on one of the 13 points, with that point's rotation.
    GameObject* newest = program->engine().objects().back()->transform()->root()->gameObject();
    bool onPoint = false;
    for (auto& p : controller->Position)
        onPoint |= glm::length(p->position() - newest->transform()->position()) < 1e-3f &&
                   Angle(p->rotation(), newest->transform()->rotation()) < 0.01f;
    EXPECT_TRUE(onPoint);
}

TEST_F(RespawnTest, NoReplacementWhilePausedOrWhenTheLevelIsLeft) {
    game::Vonk_GameScript::instance->PauseGame_Button();
    KillOne();
    EXPECT_EQ(Enemies().size(), 4u);
    game::Vonk_GameScript::instance->ResumeCall_Button();
    KillOne();
    EXPECT_EQ(Enemies().size(), 4u);

    game::Vonk_GameScript::instance->MainMenuCall_Button();
    program->Frame();
    EXPECT_EQ(program->engine().activeScene().name, "Vererov EzorEzor");
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(program->engine().FindObjectsOfType(TypeOf<game::EnemyRespawn>(), true).size(), 0u);
}

TEST_F(RespawnTest, ALevelTornDownWithoutItsButtonsLeavesNoEnemyBehind) {
    // A scene change the controller did not ask for (respawn still on): whatever the dying
    // enemies spawn dies with the scene.
    SceneManager::LoadScene("Vererov EzorEzor");
    program->Frame();
    EXPECT_EQ(program->engine().FindObjectsOfType(TypeOf<game::EnemyRespawn>(), true).size(), 0u);
}

}  // namespace
