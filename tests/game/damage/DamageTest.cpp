// The damage model: hit points, the kill report and what it pays, the alert, hit zones and
// headshots, the ragdoll switch and the dead-body replacement.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/common/LevelContext.h"
#include "game/damage/RemoveBody.h"
#include "game/mission/Props.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/pickups/pickupGun.h"
#include "game/player/FPSPlayer.h"
#include "game/soldiers/NPCRegistry.h"
#include "game/soldiers/NPCSpawner.h"
#include "game/soldiers/WaveManager.h"
#include "tests/support/CombatFixture.h"

namespace combat_test {
namespace {

using game::Vonk_GameScript;

// Shots travel along +z from a point 10 units in front of the fixture's enemy, which is inside
// headshot range.
const Vector3 kAhead{0, 0, 1};
const Vector3 kShooter{0, 1.6f, -10};

// Gives each test one enemy with 100 hit points at the origin. Its zones[0] is the head, which
// doubles the player's damage, and zones[1] is the chest, which triples it.
struct DamageTest : CombatFixture {
    Enemy enemy;
    void SetUp() override {
        CombatFixture::SetUp();
        enemy = MakeEnemy({0, 0, 0}, 100,
                          {{"Head", {0, 1.7f, 0}, 2, true}, {"Chest", {0, 1.2f, 0}, 3}});
    }
    // Hits the body directly, so no zone multiplier applies and the amount is what is lost. The
    // attacker named is the enemy itself; byPlayer alone marks the hit as the player's.
    void PlayerHit(float damage) {
        enemy.body->ApplyDamage({.amount = damage,
                                 .direction = kAhead,
                                 .point = kShooter,
                                 .attacker = enemy.root->transform(),
                                 .byPlayer = true});
    }
    // Kills and cash live in Prefs, not in the enemy, so they add up over all enemies killed in a
    // test until Prefs are deleted.
    int Kills() const { return Prefs::GetInt("Kill"); }
    int Cash() const { return Prefs::GetInt("cash"); }
};

TEST_F(DamageTest, TheKillingHitLeavesExactlyZeroAndADeadEnemyCountsOnce) {
    Vonk_GameScript::enemycounter = 5;
    PlayerHit(30);
    EXPECT_FLOAT_EQ(enemy.body->hitPoints, 70);
    EXPECT_EQ(Kills(), 0);
    PlayerHit(500);
    // Compared exactly: 70 less 500 would be -430, so the result has to be held at zero.
    EXPECT_EQ(enemy.body->hitPoints, 0.0f);
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(Vonk_GameScript::enemycounter, 4);
    EXPECT_EQ(Vonk_GameScript::Enemydies, 1);
    EXPECT_EQ(Vonk_GameScript::checkenemydead, 1);

    // The dead body can still be hit, directly or through a zone, and neither way may count or pay
    // a second time.
    PlayerHit(50);
    enemy.zones[0]->ApplyDamage(
        {.amount = 50, .direction = kAhead, .point = kShooter, .byPlayer = true});
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(Vonk_GameScript::enemycounter, 4);
    EXPECT_EQ(Vonk_GameScript::Enemydies, 1);
}

TEST_F(DamageTest, ListenersHearTheHurtBeforeItCountsAndTheKillBeforeTheMission) {
    std::vector<std::string> heard;
    // The ear owns the subscriptions below, so destroying it is what ends them.
    GameObject* ear = Place("Ear", {});
    enemy.body->hurt.Subscribe(ear, [&](const game::Hit& hit, float ratio) {
        heard.push_back(fmt::format("hurt {} at {}", hit.amount, ratio));
    });
    enemy.body->killed.Subscribe(
        ear, [&](const game::Hit&) { heard.push_back(fmt::format("killed, kills {}", Kills())); });
    enemy.body->down.Subscribe(ear,
                               [&](bool ragdoll) { heard.push_back(ragdoll ? "fell" : "down"); });
    game::Level().kills.Subscribe(ear, [&](const game::Kill&) {
        heard.push_back(fmt::format("level's kill, kills {}", Kills()));
    });
    PlayerHit(50);
    PlayerHit(80);
    // The ratio is the health before the hit: 100 of 100, then 50 of 100. The body's killed event
    // fires while the count is still 0 and the level's after it has become 1. The last entry is
    // "down" because this enemy does not go into a ragdoll.
    EXPECT_THAT(heard, testing::ElementsAre("hurt 50 at 1", "hurt 80 at 0.5", "killed, kills 0",
                                            "level's kill, kills 1", "down"));

    // A listener that is gone hears nothing more, and the body goes on without it.
    heard.clear();
    Enemy other = MakeEnemy({4, 0, 0}, 10, {});
    other.body->hurt.Subscribe(ear, [&](const game::Hit&, float) { heard.push_back("hurt"); });
    // Destroyed after subscribing but before the hit, so the event still holds a listener whose
    // owner is gone.
    Object::DestroyImmediate(ear);
    other.body->ApplyDamage({.amount = 20, .byPlayer = true});
    EXPECT_TRUE(heard.empty());
    // The second kill is counted though nobody listens, so the bookkeeping does not depend on a
    // subscriber.
    EXPECT_EQ(Kills(), 2);
}

TEST_F(DamageTest, EveryKillPaysTheSameWhoeverMadeIt) {
    struct Case {
        const char* who;
        bool isPlayer, isExplosion;
    };
    for (const Case& c : {Case{"player", true, false}, Case{"explosion", false, true},
                          Case{"enemy shot", false, false}}) {
        SCOPED_TRACE(c.who);
        // Clears the totals of the case before, so that each one expects exactly one kill and its
        // pay.
        Prefs::DeleteAll();
        Enemy e = MakeEnemy({5, 0, 0}, 10, {});
        e.body->ApplyDamage(
            {.amount = 20, .point = kShooter, .byPlayer = c.isPlayer, .explosion = c.isExplosion});
        EXPECT_EQ(Kills(), 1);
        EXPECT_EQ(Cash(), 100);
    }
}

TEST_F(DamageTest, OnlyThePlayersKillsSlowTimeAndThenByTheBodysChance) {
    struct Case {
        const char* what;
        bool byPlayer;
        float chance;
        bool slowed;
    };
    // The player does its part by listening for kills; without it in the scene no kill could set
    // bulletTimeActive.
    auto* player = Place("Player", kShooter)->AddComponent<game::FPSPlayer>();
    Frames(1);  // its Start: from then on it hears the kills
    // The one that slows time comes last: slow motion, once running, is not started again.
    for (const Case& c : {Case{"an explosion's", false, 1, false},
                          Case{"the player's, against the odds", true, -1, false},
                          Case{"the player's", true, 1, true}}) {
        SCOPED_TRACE(c.what);
        Enemy e = MakeEnemy({5, 0, 0}, 10, {});
        // The chances 1 and -1 stand for certain and impossible, so no case depends on a lucky
        // roll.
        e.body->sloMoDeathChance = c.chance;
        e.body->ApplyDamage({.amount = 20, .point = kShooter, .byPlayer = c.byPlayer});
        // Read with no frame in between, so the kill must reach the player within ApplyDamage
        // itself.
        EXPECT_EQ(player->bulletTimeActive, c.slowed);
    }
}

TEST_F(DamageTest, EnemyDesIsSetOnlyWhenTheCounterBecomesExactlyZero) {
    struct Case {
        int counter, kills;
        bool set;
    };
    // Three less two leaves 1, and three less three reaches 0 and sets the flag. Starting from 0
    // or -2, one kill gives -1 or -3: being below zero is not the same as arriving at it.
    for (const Case& c :
         {Case{3, 2, false}, Case{3, 3, true}, Case{0, 1, false}, Case{-2, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << ", kills " << c.kills);
        Vonk_GameScript::enemycounter = c.counter;
        // The flag is static and would otherwise carry over from the case that set it.
        Vonk_GameScript::EnemyDes = false;
        for (int k = 0; k < c.kills; ++k) {
            // The enemies stand 3 units apart, away from the fixture's own enemy at the origin.
            Enemy e = MakeEnemy({float(k) * 3, 0, 5}, 10, {});
            e.body->ApplyDamage(
                {.amount = 20, .direction = kAhead, .point = kShooter, .byPlayer = true});
        }
        EXPECT_EQ(Vonk_GameScript::EnemyDes, c.set);
        EXPECT_EQ(Vonk_GameScript::enemycounter, c.counter - c.kills);
    }
}

TEST_F(DamageTest, OnlyAnEnemyBelowAThirdOfItsHealthLostTurnsOnThePlayer) {
    GameObject* player = Place("Player", kShooter);
    player->tag = "Player";
    enemy.ai->playerObj = player;
    PlayerHit(10);  // 100 of 100 before the hit
    EXPECT_FALSE(enemy.ai->damaged);
    // The health before the hit decides, so this blow is judged at 0.9 even though it leaves 64.
    // The next one, of a single point, is judged at 0.64 and passes the limit.
    PlayerHit(26);  // 90 of 100
    EXPECT_FALSE(enemy.ai->damaged);
    PlayerHit(1);  // 64 of 100: below 0.65
    EXPECT_TRUE(enemy.ai->damaged);
    EXPECT_TRUE(enemy.ai->playerAttacked);
    // The target is the object in playerObj, not the attacker named in the hit, which is the enemy
    // itself.
    EXPECT_EQ(enemy.ai->target.get(), player->transform());
}

TEST_F(DamageTest, AnotherFactionsShotTurnsTheEnemyOnTheShooterButItsOwnDoesNot) {
    // Half health is already below the 0.65 limit, so in both shots only the shooter's faction can
    // make the difference.
    enemy.body->hitPoints = 50;
    Enemy friendOf = MakeEnemy({3, 0, 0}, 100, {});
    enemy.body->ApplyDamage(
        {.amount = 5, .point = {3, 0, 0}, .attacker = friendOf.root->transform()});
    EXPECT_FALSE(enemy.ai->damaged);
    Enemy rival = MakeEnemy({-3, 0, 0}, 100, {});
    // Both enemies come from MakeEnemy with the same faction; this change is what makes the second
    // one a rival.
    rival.ai->factionNum = 2;
    rival.ai->eyeHeight = 1.5f;
    enemy.body->ApplyDamage(
        {.amount = 5, .point = {-3, 0, 0}, .attacker = rival.root->transform()});
    EXPECT_TRUE(enemy.ai->damaged);
    EXPECT_EQ(enemy.ai->TargetAIComponent.get(), rival.ai);
    EXPECT_FLOAT_EQ(enemy.ai->targetEyeHeight, 1.5f);
}

TEST_F(DamageTest, AZoneMultipliesOnlyThePlayersDamage) {
    struct Case {
        const char* who;
        bool isPlayer, isExplosion;
        float removed;
    };
    for (const Case& c : {Case{"player", true, false, 120}, Case{"explosion", false, true, 40},
                          Case{"enemy shot", false, false, 40}}) {
        SCOPED_TRACE(c.who);
        // Refilled for each case and high enough that the largest loss, 40 times 3, does not kill.
        enemy.body->hitPoints = 500;
        enemy.zones[1]->ApplyDamage({.amount = 40,
                                     .direction = kAhead,
                                     .point = kShooter,
                                     .byPlayer = c.isPlayer,
                                     .explosion = c.isExplosion});
        EXPECT_FLOAT_EQ(500 - enemy.body->hitPoints, c.removed);
    }
}

TEST_F(DamageTest, AHeadshotIsAKillingHeadHitFromCloserThan15Units) {
    struct Case {
        float distance;
        bool isExplosion;
        bool headshot;
    };
    // The limit is strict: 14 units counts and exactly 15 does not. The explosion at 3 units shows
    // that being near is not enough.
    for (const Case& c : {Case{14, false, true}, Case{15, false, false}, Case{3, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " units, explosion " << c.isExplosion);
        Enemy e = MakeEnemy({0, 0, 20}, 10, {{"Head", {0, 1.7f, 0}, 2, true}});
        // The hit's point is where the shot came from, and headshot range runs from there to the
        // zone. It is set level with the head, so the distance is exactly the z offset.
        const Vector3 from = e.zones[0]->transform()->position() - Vector3(0, 0, c.distance);
        e.zones[0]->ApplyDamage({.amount = 50,
                                 .direction = kAhead,
                                 .point = from,
                                 .byPlayer = !c.isExplosion,
                                 .explosion = c.isExplosion});
        // With 10 hit points the enemy dies in each case, doubled damage or not, so survival
        // cannot explain a missing headshot.
        EXPECT_EQ(e.body->hitPoints, 0.0f);
        EXPECT_EQ(e.zones[0]->headShotState, c.headshot);
    }
}

TEST_F(DamageTest, AHeadHitThatLeavesTheEnemyAliveIsNoHeadshot) {
    enemy.zones[0]->ApplyDamage(
        {.amount = 10, .direction = kAhead, .point = kShooter, .byPlayer = true});
    // The head doubles 10 to 20. Zone, shooter and range would all allow a headshot here, so only
    // survival rules it out.
    EXPECT_FLOAT_EQ(enemy.body->hitPoints, 80);
    EXPECT_FALSE(enemy.zones[0]->headShotState);
}

TEST_F(DamageTest, AHeadshotShowsItsImageForTwoSeconds) {
    GameObject* image = Place("HeadShot", {});
    image->SetActive(false);
    enemy.zones[0]->headshothoot = true;
    enemy.zones[0]->headimg = image;
    enemy.zones[0]->sloMoKillChance = 1;
    enemy.zones[0]->ApplyDamage(
        {.amount = 100, .direction = kAhead, .point = {0, 1.7f, -5}, .byPlayer = true});
    EXPECT_TRUE(image->activeSelf());
    EXPECT_TRUE(LogSink::Get().Contains("Headshot"));
    // The two checks fall at 1.9 and 2.1 seconds, on either side of the limit, with room for
    // frames that do not end exactly on it.
    Seconds(1.9f);
    EXPECT_TRUE(image->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(image->activeSelf());
}

TEST_F(DamageTest, AZoneWithoutItsEnemySaysSoAndDoesNothing) {
    GameObject* stray = Place("Stray", {});
    auto* zone = stray->AddComponent<game::LocationDamage>();
    zone->ApplyDamage({.amount = 50, .direction = kAhead, .point = kShooter, .byPlayer = true});
    // The text is matched word for word, colour tags included, so rewording the log line means
    // changing it here too.
    EXPECT_TRUE(LogSink::Get().Contains(
        "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI "
        "script component, please set reference in inspector."));
    EXPECT_EQ(Kills(), 0);
}

TEST_F(DamageTest, TheHealthBarReadsOnA200PointScale) {
    GameObject* bar = Place("Bar", {});
    enemy.body->Healthbar = bar->AddComponent<Image>();
    for (float hp : {200.0f, 100.0f}) {
        enemy.body->hitPoints = hp;
        // The bar follows hitPoints when a frame runs, not when the field is written.
        Frames(1);
        // The scale is fixed, so an enemy at its full 100 points fills only half the bar.
        EXPECT_FLOAT_EQ(enemy.body->Healthbar->fillAmount, hp / 200);
    }
}

TEST_F(DamageTest, ADeadSoldierLeavesTheSoldiersListsAndCountsForAWaveThatRuns) {
    for (bool waveRuns : {true, false}) {
        SCOPED_TRACE(waveRuns ? "the wave runs" : "the wave is off");
        Enemy e = MakeEnemy({0, 0, 4}, 100, {});
        auto* registry = Place("NPC Manager", {})->AddComponent<game::NPCRegistry>();
        registry->RegisterNPC(e.ai);
        // The links between soldier, registry, spawner and wave are made by hand here, since the
        // soldier was not produced by the spawner.
        e.ai->NPCRegistryComponent = registry;
        GameObject* spawnerObj = Place("Spawner", {});
        auto* spawner = spawnerObj->AddComponent<game::NPCSpawner>();
        auto* wave = spawnerObj->AddComponent<game::WaveManager>();
        wave->SetEnabled(waveRuns);
        spawner->WaveManagerComponent = wave;
        spawner->RegisterSpawnedNPC(e.ai);
        e.body->ApplyDamage({.amount = 500, .byPlayer = true});
        EXPECT_TRUE(registry->Npcs.empty());
        EXPECT_TRUE(spawner->spawnedNpcs.empty());
        // Both lists drop the soldier either way; only the wave's own count depends on its
        // component being enabled.
        EXPECT_EQ(wave->killedNpcs, waveRuns ? 1 : 0);
    }
}

TEST_F(DamageTest, TheKillDropsThePickupOfItsPickupGun) {
    GameObject* drop = Place("Drop", {});
    // The inactive object serves as the template, and the kill adds a copy to the scene.
    drop->SetActive(false);
    enemy.root->AddComponent<game::pickupGun>()->pickEnemyGun = drop;
    const size_t before = engine.objects().size();
    PlayerHit(200);
    // No frame has run since the hit, so the total shows one object added and none yet removed.
    EXPECT_EQ(engine.objects().size(), before + 1);
    EXPECT_EQ(engine.objects().back()->name, "Drop");
}

// An enemy whose zones are ragdoll bones: kinematic while it lives, free the frame after it dies.
struct RagdollTest : CombatFixture {
    Enemy enemy;
    std::vector<Rigidbody*> bones;
    void SetUp() override {
        CombatFixture::SetUp();
        // The slab is 1 thick and centred at -0.5, which puts its top at y 0, under the enemy's
        // feet.
        Wall({0, -0.5f, 0}, {20, 1, 20});
        enemy = MakeEnemy({0, 0, 0}, 100, {{"Chest", {0, 1.2f, 0}}, {"Head", {0, 1.7f, 0}}});
        for (auto* zone : enemy.zones) {
            bones.push_back(zone->gameObject()->AddComponent<Rigidbody>());
            // The zones were made before their Rigidbodies, so OnEnable is run again now that the
            // bodies exist.
            zone->OnEnable();
        }
        enemy.body->bodies.assign(bones.begin(), bones.end());
        // Two guns take part: the one held in the enemy's hierarchy, hidden at death, and the
        // inactive loose one from which the dropped gun is made.
        GameObject* gun = Place("Gun", {0.3f, 1.2f, 0.3f}, enemy.root->transform());
        enemy.body->gunObj = gun->transform();
        GameObject* loose = Place("LooseGun", {});
        loose->SetActive(false);
        enemy.body->gunItem = loose;
    }
};

TEST_F(RagdollTest, BonesHoldUntilDeathThenFallAndTheGunDrops) {
    Frames(1);
    for (auto* b : bones) EXPECT_TRUE(b->isKinematic());
    // Mind the sense of this flag: ragdollState is true while the bones are held and false once
    // they are free, the reverse of ragdollActive.
    EXPECT_TRUE(enemy.body->ragdollState);
    enemy.zones[0]->ApplyDamage(
        {.amount = 500, .direction = kAhead, .point = kShooter, .byPlayer = true});
    EXPECT_TRUE(enemy.body->ragdollActive);
    EXPECT_FALSE(enemy.ai->enabled());
    // The hit marks the ragdoll active and disables the AI at once, but the bones are released and
    // the guns exchanged during the next frame.
    Frames(1);
    for (auto* b : bones) EXPECT_FALSE(b->isKinematic());
    EXPECT_FALSE(enemy.body->gunObj->gameObject()->activeSelf());
    ASSERT_TRUE(enemy.body->gunInst);
    EXPECT_FALSE(enemy.body->ragdollState);
    const float chestBefore = bones[0]->transform()->position().y;
    Seconds(1);
    EXPECT_LT(bones[0]->transform()->position().y, chestBefore);
}

TEST_F(DamageTest, WithoutRagdollADeadBodyTakesTheEnemysPlaceAndIsRemovedLater) {
    GameObject* corpse = Place("Corpse", {50, 0, 0});
    Place("Chest", {50, 1.2f, 0}, corpse->transform())->AddComponent<BoxCollider>();
    // Disabled on the template so that it does not remove itself; the copy made at death has it
    // enabled.
    corpse->AddComponent<game::RemoveBody>()->SetEnabled(false);
    enemy.body->deadReplacement = corpse->transform();
    enemy.body->removeBody = true;
    enemy.body->bodyStayTime = 1;
    // A Ref tests false once its object is destroyed, so it can be checked after the enemy is
    // gone, where a raw pointer would dangle.
    Ref<GameObject> root = enemy.root;
    PlayerHit(500);
    ASSERT_TRUE(enemy.body->dead);
    // Copied out of the enemy now, because enemy.body goes away with its root in the next frame.
    Ref<Transform> dead = enemy.body->dead;
    EXPECT_TRUE(dead->GetComponent<game::RemoveBody>()->enabled());
    Frames(1);
    EXPECT_FALSE(root);
    ASSERT_TRUE(dead);
    // Just past the bodyStayTime of 1 second.
    Seconds(1.2f);
    EXPECT_FALSE(dead);
}

TEST(CopyTransformsRecurse, CopiesThePoseOfEveryChildWithTheSameName) {
    Engine engine;
    LogSink::Get().SetEcho(false);
    engine.StartRun(1);
    GameObject* src = GameObject::Create("Src");
    GameObject* arm = GameObject::Create("Arm", src->transform());
    GameObject* hand = GameObject::Create("Hand", arm->transform());
    src->transform()->SetPosition({1, 2, 3});
    arm->transform()->SetLocalRotation(Euler(0, 90, 0));
    hand->transform()->SetLocalPosition({0, 0, 2});
    GameObject* dst = GameObject::Create("Dst");
    GameObject* dstArm = GameObject::Create("Arm", dst->transform());
    GameObject* dstHand = GameObject::Create("Hand", dstArm->transform());
    GameObject* extra = GameObject::Create("Extra", dst->transform());
    game::CharacterDamage::CopyTransformsRecurse(src->transform(), dst->transform());
    // The source hand is at (3, 2, 3): the root's (1, 2, 3) plus its offset of 2 along z, turned
    // onto x by the arm. The copy matches only if root position, arm rotation and hand offset were
    // all carried over.
    EXPECT_LT(glm::length(dstHand->transform()->position() - hand->transform()->position()), 1e-4f);
    EXPECT_LT(Angle(dstArm->transform()->rotation(), arm->transform()->rotation()), 0.01f);
    // Extra has no namesake in the source, so it must keep its own local position.
    EXPECT_LT(glm::length(extra->transform()->localPosition()), 1e-6f);
}

}  // namespace
}  // namespace combat_test
