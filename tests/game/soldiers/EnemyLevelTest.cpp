// The soldiers of every mission of both environments on the real level: all of them on the
// mission's navigation mesh and in the registry, hostile to the player, the patrols on their
// route; and a soldier the respawn brings in joins them.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/progress/Choice.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/NPCRegistry.h"
#include "game/soldiers/WaypointGroup.h"
#include "tests/support/DataDir.h"
#include "tests/support/Frames.h"
#include "tests/support/LevelStart.h"

namespace {

using namespace engine;

// Starts the whole program on the level once per test, with the environment and mission chosen
// before the first scene loads, then lets game time pass and inspects the soldiers and their
// registry. The general checks run on all twenty missions, the respawn check on the first mission
// of each environment.
constexpr const char* kNoMesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition "
    "NPC closer to navmesh.";

// Both numbers count from 0, while test names count missions from 1: {1, 0} is Snow1.
struct Mission {
    int env, index;
};

class EnemyLevelTest : public ::testing::TestWithParam<Mission> {
protected:
    std::unique_ptr<app::Program> program;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        app::ProgramOptions options;
        options.contentDir = OUTPOST_CONTENT_DIR;
        options.dataDir = support::FreshDataDir("enemy-level-" + support::TestName());
        program = std::make_unique<app::Program>(options);
        const Mission m = GetParam();
        // The choice lives in statics that outlast a Program, so each test sets both values anew.
        program->BeforeFirstScene([m] {
            game::choice::Vonk_MenuScript::Env = m.env;
            game::choice::Vonk_MenuScript::LevelIndex = m.index;
        });
        // A failed start ends SetUp here, and the test body is then not run.
        ASSERT_TRUE(program->Start(app::kLevelScene));
        level_test::TakeControl(*program);
    }
    void Seconds(float s) { support::RunSeconds(*program, s); }
    // Gives plain pointers that are good only while the soldiers live, so ask again after one has
    // been destroyed.
    std::vector<game::AI*> Soldiers() {
        std::vector<game::AI*> out;
        for (Component* c : program->engine().FindObjectsOfType(TypeOf<game::AI>()))
            out.push_back(static_cast<game::AI*>(c));
        return out;
    }
};

TEST_P(EnemyLevelTest, EverySoldierStandsOnTheMeshInTheRegistryAndHostile) {
    Seconds(1.5f);
    // A text that matches no log line also counts 0, so kNoMesh has to follow the wording of the
    // logged message.
    EXPECT_EQ(LogSink::Get().Count(kNoMesh), 0);
    const std::vector<game::AI*> soldiers = Soldiers();
    // With no soldiers the loop below would pass without checking anything.
    ASSERT_FALSE(soldiers.empty());
    auto* registry = static_cast<game::NPCRegistry*>(
        program->engine().FindObjectOfType(TypeOf<game::NPCRegistry>()));
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->Npcs.size(), soldiers.size());
    int patrols = 0;
    for (game::AI* ai : soldiers) {
        SCOPED_TRACE(ai->gameObject()->name);
        EXPECT_TRUE(ai->agent && ai->agent->isOnNavMesh());
        EXPECT_TRUE(game::NPCRegistry::HuntsPlayer(ai->factionNum) || ai->huntPlayer);
        if (!ai->waypointGroup) continue;
        ++patrols;
        EXPECT_TRUE(ai->curWayPoint);
    }
    // Soldiers without a route are skipped above, so this makes sure the waypoint check ran at
    // least once.
    EXPECT_GE(patrols, 1);
}

using EnemyRespawnLevelTest = EnemyLevelTest;

TEST_P(EnemyRespawnLevelTest, ASoldierTheRespawnBringsJoinsTheRegistryAndTheMesh) {
    Seconds(1.5f);
    const size_t count = Soldiers().size();
    Object::Destroy(Soldiers().front()->gameObject());
    Seconds(1.5f);
    const std::vector<game::AI*> soldiers = Soldiers();
    // The old count is reached again only if exactly one soldier has made good the loss.
    ASSERT_EQ(soldiers.size(), count);
    // Takes the newcomer to be the last one found; the registry must also hold it last.
    game::AI* newcomer = soldiers.back();
    EXPECT_FALSE(newcomer->gameObject()->transform()->parent());  // at a respawn point
    EXPECT_TRUE(newcomer->agent->isOnNavMesh());
    auto* registry = static_cast<game::NPCRegistry*>(
        program->engine().FindObjectOfType(TypeOf<game::NPCRegistry>()));
    EXPECT_EQ(registry->Npcs.size(), count);
    EXPECT_EQ(registry->Npcs.back(), newcomer);
}

// GoogleTest needs these names to be unique and free of spaces and punctuation.
std::string Name(const ::testing::TestParamInfo<Mission>& mission) {
    return std::string(mission.param.env ? "Snow" : "Desert") +
           std::to_string(mission.param.index + 1);
}

std::vector<Mission> AllMissions() {
    std::vector<Mission> all;
    for (int env = 0; env < 2; ++env)
        for (int i = 0; i < 10; ++i) all.push_back({env, i});
    return all;
}

INSTANTIATE_TEST_SUITE_P(BothEnvironments, EnemyLevelTest, ::testing::ValuesIn(AllMissions()),
                         Name);
// The alias gives the same fixture a second suite name, which lets the respawn test have its own,
// shorter list of missions.
INSTANTIATE_TEST_SUITE_P(FirstMissions, EnemyRespawnLevelTest,
                         ::testing::Values(Mission{0, 0}, Mission{1, 0}), Name);

}  // namespace
