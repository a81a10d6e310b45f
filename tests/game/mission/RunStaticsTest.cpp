// Two program runs in one process: the second starts with every mission static at 0, false or
// empty, however the first one left them, while the saved progress carries over; the level's
// shared parts (the player, its rack and gun, the pool) are the level's own and go with it.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "game/common/LevelContext.h"
#include "game/mission/Enviornment_Change.h"
#include "game/mission/Props.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"
#include "game/pool/MirelObjectPool.h"
#include "game/progress/Choice.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "tests/support/DataDir.h"

using namespace game;

TEST(RunStatics, ASecondRunStartsFromZeroWhateverTheFirstLeft) {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = support::FreshDataDir("run-statics");
    {
        app::Program first(options);
        first.BeforeFirstScene([] {
            choice::Vonk_MenuScript::Env = 1;
            choice::Vonk_MenuScript::LevelIndex = 4;
            choice::Weapon_Selection::current_Gun = 2;
        });
        ASSERT_TRUE(first.Start(app::kLevelScene));
        first.Frame();
        Vonk_GameScript::Enemydies = 3;
        Vonk_GameScript::checkenemydead = 1;
        Vonk_GameScript::EnemyDes = true;
        Vonk_GameScript::FailCaled = true;
        Time_Manager::isTimeOver = true;
        fill::run = true;
        first.Frame();
        ASSERT_TRUE(Vonk_GameScript::instance);
        ASSERT_NE(Vonk_GameScript::enemycounter, 0);
        ASSERT_TRUE(Level().player && Level().rack && Level().held && Level().pool);
        EXPECT_EQ(Level().player.get(), FPSPlayer::Instan.get());
        EXPECT_EQ(Level().held.get(), WeaponBehavior::Instanc.get());
        EXPECT_EQ(Level().held.get(), Level().rack->CurrentWeaponBehaviorComponent.get());
        EXPECT_EQ(Level().pool.get(), MirelObjectPool::instance.get());
    }
    app::Program second(options);
    ASSERT_TRUE(second.Start("Vererov EzorEzor"));
    EXPECT_EQ(choice::Vonk_MenuScript::Env, 0);
    EXPECT_EQ(choice::Vonk_MenuScript::LevelIndex, 0);
    EXPECT_EQ(choice::Weapon_Selection::current_Gun, 0);
    EXPECT_FALSE(Vonk_GameScript::instance);
    EXPECT_EQ(Vonk_GameScript::enemycounter, 0);
    EXPECT_EQ(Vonk_GameScript::Enemydies, 0);
    EXPECT_EQ(Vonk_GameScript::checkenemydead, 0);
    EXPECT_FALSE(Vonk_GameScript::EnemyDes);
    EXPECT_FALSE(Vonk_GameScript::FailCaled);
    EXPECT_FALSE(Time_Manager::isTimeOver);
    EXPECT_FALSE(Time_Manager::Instance);
    EXPECT_FALSE(Enviornment_Change::instance);
    EXPECT_FALSE(fill::run);
    EXPECT_FALSE(Level().player || Level().rack || Level().held || Level().pool);
    // The win's coins were never paid, but the grenade count stored at mission start stays.
    EXPECT_TRUE(second.store().HasKey("Gren"));
}
