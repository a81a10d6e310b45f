// The health kit collected through its trigger in a physics run: the 475-point threshold, full
// health, the mission controller's notice, removal, and what got stuck on the kit.
#include "engine/physics/SphereCollider.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/pickups/HealthPickup.h"
#include "tests/support/PlayerRig.h"

using namespace rig;

namespace {

// Each test starts one point under the limit with the kit at z = 4, on the path that WalkThrough
// covers, so a test changes only the value it is about.
class HealthPickupTest : public PlayerTest {
protected:
    HealthPickup* kit = nullptr;
    GameObject* notice = nullptr;

    void SetUp() override {
        PlayerTest::SetUp();
        MakePlayer();
        // 474 is the highest whole number that still heals. The maximum of 500 leaves 26 points of
        // room, so a heal of 25 is not cut short.
        vitals->hitPoints = 474;
        vitals->maximumHitPoints = 500;
        // The mission controller, only for the notice it shows.
        auto* mission = GameObject::Create("GameManager")->AddComponent<Vonk_GameScript>();
        notice = GameObject::Create("HealthImage");
        // Hidden first, so a visible notice later can only come from the kit being touched.
        notice->SetActive(false);
        mission->healthimage = notice;
        Vonk_GameScript::instance = mission;
        kit = MakeKit({0, 0.3f, 4});
        Run(1);
    }

    // As the template builds it: a solid box and a larger trigger sphere.
    HealthPickup* MakeKit(Vector3 at) {
        GameObject* go = GameObject::Create("HealthPickup");
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalScale({0.6f, 0.35f, 0.45f});
        go->AddComponent<BoxCollider>();
        // The box stays solid and only the sphere is a trigger, so the tests also show whether the
        // kit gets in the player's way.
        go->AddComponent<SphereCollider>()->isTrigger = true;
        go->GetComponent<SphereCollider>()->radius = 1.5f;
        auto* k = go->AddComponent<HealthPickup>();
        k->pickupSound = AudioClip::Find("health_pickup");
        k->fullSound = AudioClip::Find("health_full");
        return k;
    }

    // The body walks at about 4 units a second, so 2.5 s of full stick carries it well past the
    // kit. The last half second lets it stop before the checks.
    void WalkThrough() {
        Input::SetAxis("Joystick Move Y", 1);
        Seconds(2.5f);
        Input::SetAxis("Joystick Move Y", 0);
        Seconds(0.5f);
    }
};

TEST_F(HealthPickupTest, BelowTheThresholdItHealsTellsTheMissionAndGoes) {
    // The Ref turns false once the kit is destroyed; the raw pointer in the fixture would dangle
    // and must not be read after the walk.
    Ref<HealthPickup> taken = kit;
    WalkThrough();
    EXPECT_EQ(vitals->hitPoints, 499);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(Count("health_pickup"), 1);
    EXPECT_FALSE(taken) << "removed on use";
    EXPECT_GT(player->transform()->position().z, 6.0f) << "its box never stopped the player";
}

// With a maximum of 500 there is still room for all 25 points, so it is the threshold that refuses
// here and not full health. The refusal is silent too.
TEST_F(HealthPickupTest, At475PointsItIsLeftAlone) {
    vitals->hitPoints = 475;
    Ref<HealthPickup> left = kit;
    WalkThrough();
    EXPECT_EQ(vitals->hitPoints, 475);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(left);
}

TEST_F(HealthPickupTest, AtFullHealthItOnlySounds) {
    // Full health has to lie below 475 to be seen at all; at 500 of 500 the threshold would turn
    // the player away first.
    vitals->maximumHitPoints = 300;
    vitals->hitPoints = 300;
    Ref<HealthPickup> left = kit;
    WalkThrough();
    EXPECT_EQ(vitals->hitPoints, 300);
    EXPECT_EQ(Count("health_full"), 1);
    EXPECT_TRUE(left);
    EXPECT_TRUE(notice->activeSelf()) << "the notice follows every touch below 475";
}

// 190 + 25 would be 215, so the heal is cut to 200.
TEST_F(HealthPickupTest, HealsUpToTheMaximumOnlyAndMayStay) {
    vitals->maximumHitPoints = 200;
    vitals->hitPoints = 190;
    kit->removeOnUse = false;
    Ref<HealthPickup> left = kit;
    WalkThrough();
    EXPECT_EQ(vitals->hitPoints, 200);
    EXPECT_TRUE(left);
}

TEST_F(HealthPickupTest, WhatGotStuckOnTheKitIsLetGoItsOwnPartsGoWithIt) {
    GameObject* part = GameObject::Create("Lid", kit->transform());
    Run(1);
    // The kit already started in SetUp, before the lid existed, so Start is called again to count
    // the lid among its parts. The decal comes after that and counts as foreign.
    kit->Start();  // its own parts are the children it starts with
    GameObject* decal = GameObject::Create("Decal", kit->transform());
    Ref<GameObject> lid = part;
    kit->PickUpItem(player);
    Run(1);
    EXPECT_FALSE(lid);
    // Unparenting is what saves the decal: still a child, it would be destroyed with the kit, and
    // this pointer would dangle.
    EXPECT_EQ(decal->transform()->parent(), nullptr);
    EXPECT_FALSE(decal->activeSelf());
}

TEST_F(HealthPickupTest, AUserWithoutVitalsIsRefusedWithALogLine) {
    kit->PickUpItem(GameObject::Create("Crate"));
    EXPECT_TRUE(LogSink::Get().Contains("has no FPSPlayer"));
    kit->PickUpItem(nullptr);
    EXPECT_EQ(vitals->hitPoints, 474);
}

}  // namespace
