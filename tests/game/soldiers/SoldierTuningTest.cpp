// The per-mission factors on the soldiers: each soldier takes its mission's entry once when it
// starts, and a mission past the end of a list keeps the authored value.
#include "game/progress/Choice.h"
#include "game/soldiers/SoldierTuning.h"
#include "tests/support/EnemyRig.h"

namespace enemy_rig {
namespace {

struct SoldierTuningTest : EnemyTest {
    SoldierTuning* tuning = nullptr;
    void SetUp() override {
        EnemyTest::SetUp();
        MakeArmedPlayer({0, 0, -80});
        tuning = registry->gameObject()->AddComponent<SoldierTuning>();
        tuning->damageScale = {0.5f, 2};
        tuning->extraBurstShots = {0, 3};
        tuning->rangeScale = {1, 1.5f};
        tuning->hunterChance = {0, 1};
    }
};

TEST_F(SoldierTuningTest, ASoldierTakesItsMissionsEntryOnceWhenItStarts) {
    struct Case {
        int mission;
        float damage, attackRange;
        int burstShots;
        bool hunts;
    } cases[] = {{0, 5, 30, 0, false}, {1, 20, 45, 3, true}, {7, 10, 30, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        choice::Vonk_MenuScript::LevelIndex = c.mission;
        AI* ai = BuildSoldier({0, 0, 0});
        Run(1);
        EXPECT_FLOAT_EQ(ai->NPCAttackComponent->damage, c.damage);
        EXPECT_FLOAT_EQ(ai->attackRange, c.attackRange);
        EXPECT_EQ(ai->NPCAttackComponent->burstShots, c.burstShots);
        Seconds(0.5f);
        EXPECT_EQ(ai->huntPlayer, c.hunts);
        EXPECT_FLOAT_EQ(ai->NPCAttackComponent->damage, c.damage);  // once only
        Object::DestroyImmediate(ai->gameObject());
    }
}

}  // namespace
}  // namespace enemy_rig
