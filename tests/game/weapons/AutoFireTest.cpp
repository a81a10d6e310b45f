// Automatic fire: shoots the held weapon at enemy hit zones within 80 units, hides the
// on-screen controls while it aims at anything, and gives them back when switched off.
#include "engine/ui/Image.h"
#include "game/weapons/AutoEnemy_Shoot.h"
#include "game/weapons/WeaponBehavior.h"
#include "tests/support/CombatFixture.h"

namespace combat_test {
namespace {

// Each test starts with auto-fire already switched on, so the tests only put something in its line
// of fire and let frames run. The gun and the auto-fire stand at the same point, 1.6 up at the
// origin, and targets go straight ahead on z. A shot shows as a drop in the gun's bullet count,
// and aiming shows in the control and the two crosshair images.
struct AutoFireTest : CombatFixture {
    game::AutoEnemy_Shoot* autofire = nullptr;
    game::WeaponBehavior* weapon = nullptr;
    GameObject* control = nullptr;
    void SetUp() override {
        CombatFixture::SetUp();
        autofire = Place("AutoShoot", {0, 1.6f, 0})->AddComponent<game::AutoEnemy_Shoot>();
        control = Place("FireButton", {});
        autofire->controls.push_back(control);
        for (const char* name : {"Crosshair", "CrosshairAim"})
            autofire->croshier.push_back(Place(name, {})->AddComponent<Image>()->gameObject());
        autofire->AutoOn = Place("AutoOn", {});
        autofire->AutoOff = Place("AutoOff", {});
        weapon = Place("Gun", {0, 1.6f, 0})->AddComponent<game::WeaponBehavior>();
        weapon->bulletsLeft = weapon->bulletsPerClip;
        game::WeaponBehavior::Instanc = weapon;
        Frames(1);
        autofire->AutoShotBtn();
    }
    // The box is 1 deep, so its centre goes half a unit past the asked distance: 79 gives a centre
    // at 79.5 and a near face at exactly 79.
    BoxCollider* Target(float nearFace, const char* tag) {
        BoxCollider* box = Wall({0, 1.6f, nearFace + 0.5f}, {2, 2, 1}, 13);
        box->gameObject()->tag = tag;
        return box;
    }
};

TEST_F(AutoFireTest, FiresAtAHitZoneInsideItsReachOnly) {
    struct Case {
        float distance;
        bool fires;
    };
    for (const Case& c : {Case{79, true}, Case{80, false}, Case{85, false}}) {
        SCOPED_TRACE(c.distance);
        BoxCollider* zone = Target(c.distance, "HitBox");
        weapon->bulletsLeft = 30;
        Seconds(0.5f);
        EXPECT_EQ(weapon->bulletsLeft < 30, c.fires);
        // The zone must be gone before the next case, or the box at 79 would still stand in front
        // of the ones at 80 and 85.
        Object::Destroy(zone->gameObject());
        Frames(1);
    }
}

TEST_F(AutoFireTest, AimingAtAWallHidesTheControlsWithoutAShot) {
    // Same layer as a hit zone, so only the tag tells the two apart.
    Target(10, "Untagged");
    Frames(2);
    EXPECT_FALSE(control->activeSelf());
    EXPECT_EQ(weapon->bulletsLeft, weapon->bulletsPerClip);
    EXPECT_TRUE(autofire->croshier[1]->GetComponent<Image>()->enabled());
    EXPECT_FALSE(autofire->croshier[0]->GetComponent<Image>()->enabled());
}

TEST_F(AutoFireTest, SwitchingOffBringsTheControlsBack) {
    Target(10, "Untagged");
    Frames(2);
    autofire->AutoShootOff();
    EXPECT_TRUE(control->activeSelf());
    EXPECT_TRUE(autofire->AutoOn->activeSelf());
    EXPECT_FALSE(autofire->AutoOff->activeSelf());
    EXPECT_FALSE(autofire->autoshot);
}

}  // namespace
}  // namespace combat_test
