// A soldier's senses: whom it goes for by faction, the blind spot behind it, the longer sight
// after a hit, hearing the player's shots, the sneak ranges, and the first second after its
// spawn step.
#include "tests/support/EnemyRig.h"

namespace enemy_rig {
namespace {

struct EnemySensesTest : EnemyTest {
    void SetUp() override {
        EnemyTest::SetUp();
        MakeArmedPlayer({0, 0, 0});
    }
    // Hurts the soldier as the player's bullets would: the first hit leaves it at 60 %, and
    // only below 65 % does the damage model's alert turn it on the player.
    void PlayerHurts(AI* ai) {
        CharacterDamage* health = ai->CharacterDamageComponent.get();
        for (float damage : {400.0f, 10.0f})
            health->ApplyDamage({.amount = damage,
                                 .direction = {0, 0, 1},
                                 .point = player->transform()->position(),
                                 .attacker = player->transform(),
                                 .byPlayer = true});
    }
};

TEST_F(EnemySensesTest, OnlyTheFirstFactionLeavesThePlayerAloneUntilHeHurtsIt) {
    struct Case {
        int faction;
        bool hunts;
    } cases[] = {{1, false}, {2, true}, {3, true}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faction);
        AI* ai = MakeSoldier({0, 0, 10}, c.faction, 180);
        Seconds(2);
        EXPECT_EQ(ai->TargetIsPlayer() && ai->targetVisible, c.hunts);
        Object::DestroyImmediate(ai->gameObject());
    }

    AI* ai = MakeSoldier({0, 0, 10}, 1, 180);
    const float before = vitals->hitPoints;
    Seconds(3);
    EXPECT_FALSE(ai->target);
    EXPECT_EQ(vitals->hitPoints, before);
    PlayerHurts(ai);
    EXPECT_TRUE(ai->playerAttacked);
    Seconds(3);
    EXPECT_TRUE(ai->TargetIsPlayer());
    EXPECT_TRUE(ai->targetVisible);
    EXPECT_LT(vitals->hitPoints, before);  // and it shoots back
}

TEST_F(EnemySensesTest, APlayerBehindIsUnseenUnlessHeSprints) {
    struct Case {
        const char* where;
        Vector3 at;
        bool sprinting;
        bool seen;
    } cases[] = {
        {"behind", {0, 0, 10}, false, false},
        {"behind, sprinting", {0, 0, 10}, true, true},
        {"beside", {10, 0, 0}, false, true},
        {"in front", {0, 0, -10}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The soldier looks along +z; the player stands at the origin.
        AI* ai = MakeSoldier(c.at, 2, 0);
        walker->sprintActive = c.sprinting;
        Seconds(1);
        EXPECT_TRUE(ai->TargetIsPlayer());
        EXPECT_EQ(ai->targetVisible, c.seen);
        EXPECT_EQ(ai->playerIsBehind, !c.seen);
        Object::DestroyImmediate(ai->gameObject());
    }
}

TEST_F(EnemySensesTest, AHitMakesItSeeSixTimesAsFarForSixSeconds) {
    // Two soldiers 90 m from the player, one of them behind a wall.
    WallAt({18, 0, -80}, {10, 3, 0.5f});
    AI* open = MakeSoldier({0, 0, -90}, 2, 0);
    AI* covered = MakeSoldier({20, 0, -90}, 2, 0);
    Seconds(1);
    for (AI* ai : {open, covered}) {
        EXPECT_FLOAT_EQ(ai->attackRangeAmt, 30);
        EXPECT_FALSE(ai->target);
    }

    for (AI* ai : {open, covered})
        ai->CharacterDamageComponent->ApplyDamage({.amount = 1, .point = {0, 0, 0}});
    const float hitAt = Time::time;
    Seconds(1);
    for (AI* ai : {open, covered}) {
        EXPECT_FLOAT_EQ(ai->attackRangeAmt, 180);
        EXPECT_TRUE(ai->TargetIsPlayer());
    }
    EXPECT_TRUE(open->targetVisible);
    EXPECT_FALSE(covered->targetVisible);
    // Once engaged a soldier keeps the range it engaged with; one that is not is back to
    // 30 m six seconds after the hit.
    while (Time::time < hitAt + 6.4f) Run(1);
    EXPECT_FLOAT_EQ(covered->attackRangeAmt, 30);
    EXPECT_TRUE(open->targetVisible);
}

TEST_F(EnemySensesTest, AShotIsHeardWithinListenRangeForTwoSecondsUnlessSilencedOrAfterADrop) {
    struct Case {
        const char* what;
        float distance;
        float firedAgo;
        bool silenced;
        float droppedAgo;
        bool heard;
    } cases[] = {
        {"just fired at 20 m", 20, 0, false, 100, true},
        {"fired 1.5 s ago", 20, 1.5f, false, 100, true},
        {"fired 2.5 s ago", 20, 2.5f, false, 100, false},
        {"beyond listenRange", 33, 0, false, 100, false},
        {"silenced", 20, 0, true, 100, false},
        {"1 s after a drop", 20, 0, false, 1, false},
        {"3 s after a drop", 20, 0, false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player stands behind the soldier, so only its ears can find him.
        AI* ai = MakeSoldier({0, 0, c.distance}, 2, 0);
        playerGun->silentShots = c.silenced;
        walker->dropTime = Time::time - c.droppedAgo;
        playerGun->shootStartTime = Time::time - c.firedAgo;
        Seconds(0.35f);
        EXPECT_EQ(ai->heardPlayer, c.heard);
        Object::DestroyImmediate(ai->gameObject());
    }
}

TEST_F(EnemySensesTest, ACrouchingOrPronePlayerIsPickedOnlyCloseUnlessHeard) {
    AI* ai = MakeSoldier({0, 0, 50}, 2, 180);
    struct Case {
        const char* stance;
        bool crouched, prone, heard;
        float distance;
        bool picked;
    } cases[] = {
        {"standing", false, false, false, 29, true},
        {"standing", false, false, false, 31, false},
        {"crouched", true, false, false, 11.5f, true},
        {"crouched", true, false, false, 12.5f, false},
        {"prone", false, true, false, 8.5f, true},
        {"prone", false, true, false, 9.5f, false},
        {"prone, heard", false, true, true, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stance << " at " << c.distance);
        walker->crouched = c.crouched;
        walker->prone = c.prone;
        ai->heardPlayer = c.heard;
        ai->target = nullptr;
        const Vector3 at = player->transform()->position() + Vector3(0, 0, c.distance);
        registry->FindClosestTarget(ai->gameObject(), ai, at, 30, ai->factionNum);
        EXPECT_EQ(ai->TargetIsPlayer(), c.picked);
    }
}

TEST_F(EnemySensesTest, ForItsFirstSecondASoldierNeitherSeesNorHears) {
    AI* ai = BuildSoldier({0, 0, 10}, 2, 180);
    Seconds(0.2f);  // the spawn step is done
    ASSERT_GT(ai->spawnTime, 0.0f);
    while (Time::time < ai->spawnTime + 0.95f) {
        PlayerShoots();
        Run(1);
        ASSERT_FALSE(ai->heardPlayer);
        ASSERT_FALSE(ai->targetVisible);
    }
    Seconds(0.4f);
    EXPECT_TRUE(ai->heardPlayer);
}

// Of the hostile soldiers within range the nearest is picked, the first registered of equally
// near ones, whichever factions they are of; a faction changed in the same frame counts.
TEST_F(EnemySensesTest, TheNearestHostileSoldierIsPickedTheFirstRegisteredOfEquals) {
    AI* seeker = MakeSoldier({0, 0, 60}, 1);  // the first faction: no target of its own choice
    AI* third = MakeSoldier({20, 0, 60}, 3);
    AI* second = MakeSoldier({-20, 0, 60}, 2);
    AI* turncoat = MakeSoldier({0, 0, 80}, 1);
    AI* mate = MakeSoldier({0, 0, 70}, 1);
    const Vector3 at(0, 0, 60);
    third->transform()->SetPosition(at + Vector3(6, 0, 8));
    second->transform()->SetPosition(at + Vector3(8, 0, -6));  // as near as the third
    turncoat->transform()->SetPosition(at + Vector3(0, 0, -5));
    mate->transform()->SetPosition(at + Vector3(0, 0, 2));
    registry->FindClosestTarget(seeker->gameObject(), seeker, at, 30, 1);
    EXPECT_EQ(seeker->TargetAIComponent.get(), third);
    EXPECT_EQ(registry->nearestNpcDist, 10);

    turncoat->ChangeFaction(3);
    registry->FindClosestTarget(seeker->gameObject(), seeker, at, 30, 1);
    EXPECT_EQ(seeker->TargetAIComponent.get(), turncoat);
    EXPECT_EQ(registry->nearestNpcDist, 5);
    EXPECT_EQ(registry->NpcDist, 5);  // the distance of the last registered one looked at

    registry->FindClosestTarget(seeker->gameObject(), seeker, at, 4, 1);  // none within 4 m
    EXPECT_EQ(seeker->TargetAIComponent.get(), turncoat);
    EXPECT_EQ(registry->nearestNpcDist, 4);
}

}  // namespace
}  // namespace enemy_rig
