// The weapon rack and its weapons without a player: the starting slot, the weapon panel, the
// cadence of shots, reloading and its cancellation, and the shotgun's rays.
#include "engine/core/Time.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/progress/Choice.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponCheck.h"
#include "game/weapons/WeaponEffects.h"
#include "tests/support/CombatFixture.h"

namespace combat_test {
namespace {

using game::PlayerWeapons;
using game::WeaponBehavior;

// Each test calls Build itself and then runs a frame, because the rack picks its starting slot in
// that first frame; whatever should sway the choice has to be set before it. The slots list runs
// parallel to the rack's weaponOrder, so one index names the same gun in both.
struct RackTest : CombatFixture {
    PlayerWeapons* rack = nullptr;
    std::vector<WeaponBehavior*> slots;

    // Slot 0 empty hands, slots 1..7 guns; every slot object starts switched off.
    void Build() {
        GameObject* rig = Place("Weapons", {0, 1.6f, 0});
        rack = rig->AddComponent<PlayerWeapons>();
        rig->AddComponent<game::WeaponEffects>();
        for (int i = 0; i < 8; ++i) {
            GameObject* slot = Place("Slot" + std::to_string(i), {0, 1.6f, 0}, rig->transform());
            auto* weapon = slot->AddComponent<WeaponBehavior>();
            weapon->unarmed = i == 0;
            // A full magazine keeps the automatic reload of an empty gun out of tests that don't
            // ask for it.
            weapon->bulletsLeft = weapon->bulletsPerClip;
            slot->SetActive(false);
            rack->weaponOrder.push_back(slot);
            slots.push_back(weapon);
        }
    }
    // Null until the rack has drawn a gun, so FireFor and the direct uses below need a frame after
    // Build and a starting slot that exists.
    WeaponBehavior* Held() const { return WeaponBehavior::Instanc.get(); }
    // Shots fired by the held weapon while Fire is asked for every frame.
    int FireFor(float seconds) {
        const int before = Held()->bulletsLeft;
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) {
            Held()->Fire();
            Frames(1);
        }
        return before - Held()->bulletsLeft;
    }
};

TEST_F(RackTest, TheMenusGunDecidesTheStartingSlot) {
    struct Case {
        int gun, slot;
    };
    // The menu's numbers don't follow the slot order: guns 0 to 4 lie in slots 4, 6, 5, 7 and 3.
    // Number 7 belongs to no slot, and then nothing is drawn.
    for (const Case& c :
         {Case{0, 4}, Case{1, 6}, Case{2, 5}, Case{3, 7}, Case{4, 3}, Case{7, -1}}) {
        SCOPED_TRACE(testing::Message() << "current_Gun " << c.gun);
        if (rack) Object::Destroy(rack->gameObject());
        Frames(1);
        // Instanc is static and outlasts a case. Clearing it means the null expected in the last
        // case can't be hidden by the gun of the case before.
        WeaponBehavior::Instanc = nullptr;
        // Build only appends, so without this the indices would still lead to the destroyed guns
        // of the previous rack.
        slots.clear();
        game::choice::Weapon_Selection::current_Gun = c.gun;
        Build();
        Frames(1);
        if (c.slot < 0) {
            EXPECT_EQ(Held(), nullptr);
            for (auto* w : slots) EXPECT_FALSE(w->gameObject()->activeSelf());
            continue;
        }
        EXPECT_EQ(rack->currentWeapon, c.slot);
        EXPECT_EQ(Held(), slots[size_t(c.slot)]);
        EXPECT_TRUE(slots[size_t(c.slot)]->haveWeapon);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(slots[size_t(i)]->gameObject()->activeSelf(), i == c.slot);
    }
}

TEST_F(RackTest, AnOwnedFirstWeaponWinsOverTheMenusGun) {
    game::choice::Weapon_Selection::current_Gun = 2;
    Build();
    // Set between Build and the first frame, while the choice is still open. Menu gun 2 would have
    // meant slot 5, which must not be handed out as well.
    rack->firstWeapon = 3;
    slots[3]->haveWeapon = true;
    Frames(1);
    EXPECT_EQ(rack->currentWeapon, 3);
    EXPECT_FALSE(slots[5]->haveWeapon);
}

TEST_F(RackTest, TheWeaponPanelOffersOwnedGunsAndSwitchesToTheirSlots) {
    game::choice::Weapon_Selection::current_Gun = 0;
    Prefs::SetInt("Unlock_Gun1", 1);
    // The panel is in the world, switched off, before the rack's first frame, and the rack is
    // expected to hold it after that frame.
    GameObject* panel = Place("WeaponPanel", {});
    panel->SetActive(false);
    auto* check = panel->AddComponent<game::WeaponCheck>();
    for (int i = 0; i < 5; ++i)
        check->guns.push_back(
            Place("Gun" + std::to_string(i), {}, panel->transform())->AddComponent<Button>());
    Build();
    Frames(1);
    ASSERT_EQ(rack->weaponCheck.get(), check);
    panel->SetActive(true);
    // No frame runs between switching the panel on and this check, so the buttons must be set
    // during the activation. Gun 0 is in the hand but has no saved unlock, so its button stays off
    // too.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(check->guns[size_t(i)]->interactable, i == 1);
    check->SelectCurrent(1);
    Frames(1);
    EXPECT_EQ(rack->currentWeapon, 6);
    EXPECT_TRUE(slots[6]->haveWeapon);
    // There are only five guns, so 9 is out of range and must leave slot 6 in the hand.
    check->SelectCurrent(9);
    Frames(1);
    EXPECT_EQ(rack->currentWeapon, 6);
}

TEST_F(RackTest, SwitchingRefusesUnownedSlotsAndOpensASwitchWindow) {
    Build();
    Frames(1);
    Seconds(2.5f);
    // Slot 2 is not owned yet, so the gun from the start, slot 4 for menu gun 0, stays.
    rack->Select(2);
    Frames(1);
    EXPECT_EQ(rack->currentWeapon, 4);
    slots[2]->haveWeapon = true;
    rack->Select(2);
    EXPECT_TRUE(rack->switching);
    Seconds(0.1f);
    EXPECT_EQ(rack->currentWeapon, 4);  // the draw waits 0.2 s once the level has settled
    // Now 0.3 s after Select: the new gun is out, but the switch window is still open. It has
    // closed by 0.9 s.
    Seconds(0.2f);
    EXPECT_EQ(rack->currentWeapon, 2);
    EXPECT_TRUE(rack->switching);
    Seconds(0.6f);
    EXPECT_FALSE(rack->switching);
}

TEST_F(RackTest, AHeldTriggerFiresOncePerFireRateAndATapAfterAPauseAtOnce) {
    Build();
    Seconds(1);  // past the first draw's switch window
    Held()->fireRate = 0.1f;
    // One second at 0.1 s a shot uses about ten rounds, so a hundred keep a reload out of the
    // count.
    Held()->bulletsLeft = Held()->bulletsPerClip = 100;
    const int shots = FireFor(1);
    // The nominal count is ten; one either way allows for shots falling on whole frames.
    EXPECT_GE(shots, 9);
    EXPECT_LE(shots, 11);
    Seconds(2);
    const int left = Held()->bulletsLeft;
    Held()->Fire();
    EXPECT_EQ(Held()->bulletsLeft, left - 1);
}

TEST_F(RackTest, TheMuzzleFlashShowsForAMomentAfterEachShotAndGoesWithTheGun) {
    Build();
    Seconds(1);
    GameObject* flash = Place("MuzzleFlash", {0, 1.6f, 0.5f}, Held()->transform());
    flash->SetActive(false);
    Held()->muzzleFlash = flash;
    Held()->fireRate = 0.5f;
    Held()->Fire();
    EXPECT_TRUE(flash->activeSelf());
    const engine::Quaternion first = flash->transform()->localRotation();
    Frames(2);  // 33 ms
    EXPECT_TRUE(flash->activeSelf());
    Frames(3);  // past 60 ms, the longest a flash stays
    EXPECT_FALSE(flash->activeSelf());
    Seconds(1);
    Held()->Fire();
    EXPECT_TRUE(flash->activeSelf());
    // Equal rotations give a dot product of 1, and 0.99 corresponds to a turn of about 16 degrees.
    EXPECT_LT(glm::dot(first, flash->transform()->localRotation()), 0.99f) << "turned anew";
    Held()->gameObject()->SetActive(false);  // put away with its flash up
    // Checks the flash's own switch, not just that its parent hides it; left on, it would show
    // again when the gun is next drawn.
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(RackTest, ASlowGunKeepsToGameTime) {
    Build();
    Seconds(1);
    Held()->fireRate = 0.5f;
    const int shots = FireFor(2);
    EXPECT_FALSE(Held()->useAudioClock);
    // Shots at 0, 0.5, 1 and 1.5 s make four; a fifth may fall on the last frames.
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 5);
}

struct ReloadCase {
    int left, reserve;
    int leftAfter, reserveAfter;
};

TEST_F(RackTest, AMagazineReloadTakesWhatTheReserveHas) {
    Build();
    Seconds(2.1f);
    // The magazine holds 30. With 12 in it there is room for 18, so a reserve of 10 goes in whole,
    // giving 22 and 0, while 100 gives up 18 and keeps 82.
    for (const ReloadCase& c :
         {ReloadCase{12, 10, 22, 0}, ReloadCase{12, 100, 30, 82}, ReloadCase{0, 30, 30, 0}}) {
        SCOPED_TRACE(testing::Message() << c.left << " + " << c.reserve);
        Held()->bulletsLeft = c.left;
        Held()->ammo = c.reserve;
        Held()->StartRoutine(Held()->Reload(), "Reload");
        EXPECT_TRUE(Held()->reloading);
        Seconds(1.8f);
        EXPECT_FALSE(Held()->reloading);
        EXPECT_EQ(Held()->bulletsLeft, c.leftAfter);
        EXPECT_EQ(Held()->ammo, c.reserveAfter);
    }
}

TEST_F(RackTest, AReloadCutShortFillsOnlyPastItsHalf) {
    Build();
    Seconds(2.1f);
    struct Case {
        float fraction;
        int leftAfter;
    };
    for (const Case& c : {Case{0.6f, 30}, Case{0.4f, 5}}) {
        SCOPED_TRACE(c.fraction);
        Held()->bulletsLeft = 5;
        Held()->ammo = 100;
        // With a reload time of 1 s, the fraction is also the number of seconds waited before the
        // cancel.
        Held()->reloadTime = 1;
        Held()->StartRoutine(Held()->Reload(), "Reload");
        Seconds(c.fraction);
        Held()->CancelReload();
        EXPECT_FALSE(Held()->reloading);
        EXPECT_EQ(Held()->bulletsLeft, c.leftAfter);
        // Waits past the reload's full time, so a cancelled routine that went on running would
        // show by filling the magazine late.
        Seconds(1);
        EXPECT_EQ(Held()->bulletsLeft, c.leftAfter);
    }
}

TEST_F(RackTest, AShellByShellReloadEndsOnePassAfterItsLastShell) {
    Build();
    Seconds(2.1f);
    WeaponBehavior* gun = Held();
    gun->bulletsPerClip = 8;
    gun->bulletsToReload = 1;
    gun->reloadTime = 0.5f;
    gun->fireRate = 0.8f;
    struct Case {
        int left, reserve, shells;
    };
    // A full tube, two shells short, and a reserve that runs dry after three.
    for (const Case& c : {Case{0, 48, 8}, Case{6, 48, 2}, Case{0, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << c.left << " in, " << c.reserve << " in reserve");
        gun->bulletsLeft = c.left;
        gun->ammo = c.reserve;
        gun->StartRoutine(gun->Reload(), "Reload");
        // One shell goes in per reloadTime, so eight take 4 s; the extra 0.05 s lands just inside
        // the closing pass.
        Seconds(c.shells * gun->reloadTime + 0.05f);
        EXPECT_EQ(gun->bulletsLeft, c.left + c.shells);
        EXPECT_EQ(gun->ammo, c.reserve - c.shells);
        // The closing pass: still reloading, and Fire refused to its end.
        EXPECT_TRUE(gun->reloading);
        EXPECT_EQ(FireFor(0.4f), 0);
        Seconds(0.1f);
        EXPECT_FALSE(gun->reloading);
        EXPECT_EQ(gun->bulletsLeft, c.left + c.shells);
        // The closing pass lasts another 0.5 s and is over by now. A fire rate of 0.8 s allows
        // just one shot in these 6 frames.
        EXPECT_EQ(FireFor(0.1f), 1);
    }
}

TEST_F(RackTest, AnEmptyMagazineReloadsByItselfButNotInTheFirstSeconds) {
    Build();
    Frames(1);
    Held()->bulletsLeft = 0;
    Seconds(1);
    EXPECT_FALSE(Held()->reloading);
    // About 2.2 s after the start the hold on automatic reloads has ended, and the gun, empty all
    // along, reloads without being asked.
    Seconds(1.2f);
    EXPECT_TRUE(Held()->reloading);
}

TEST_F(RackTest, AShotgunShotTracesEveryRayButDrawsFleshOnlyThrice) {
    Build();
    Seconds(1);
    WeaponBehavior* gun = Held();
    gun->projectileCount = 8;
    gun->shotSpread = 0.02f;
    gun->damage = 10;
    // The enemy gets no zones of its own, so the wide flank below is the one part that passes
    // damage on. Eight rays of 10 take 80, and 1000 points keep it alive through them all.
    Enemy e = MakeEnemy({0, 0, 5}, 1000, {});
    GameObject* flank = Place("Flank", {0, 1.6f, 5}, e.root->transform());
    flank->SetLayer(13);
    flank->tag = "Flesh";
    flank->AddComponent<BoxCollider>()->size = {3, 3, 0.5f};
    flank->AddComponent<game::LocationDamage>()->AIComponent = e.ai;
    gun->Fire();
    EXPECT_EQ(gun->hitCount, 8);
    EXPECT_FLOAT_EQ(1000 - e.body->hitPoints, 80);
    EXPECT_EQ(rack->GetComponent<game::WeaponEffects>()->bloodShown, 3);
}

// What a burst leaves for the eye: marks on the wall, sparks where the wall is metal, and with
// tracers loaded a streak for every round from the third of the burst on.
TEST_F(RackTest, ALongBurstLeavesTracersFromItsThirdRoundAndMetalThrowsSparks) {
    Build();
    Seconds(1);
    engine::Effects& fx = engine::Effects::Get();
    // The effects are one shared object, so leftovers from earlier would be counted here.
    fx.Reset();
    auto* metal = engine::Material::Create("TestSheetMetal", {0.5f, 0.5f, 0.5f, 1});
    metal->metal = true;
    GameObject* wall = Place("Wall", {0, 1.6f, 8});
    wall->AddComponent<BoxCollider>()->size = {6, 6, 0.5f};
    auto* look = wall->AddComponent<engine::MeshRenderer>();
    auto sparks = [&] {
        size_t n = 0;
        for (const engine::Particle& p : fx.particles())
            n += p.glow && engine::Effects::Live(p.born, p.life, engine::Time::time) ? 1 : 0;
        return n;
    };
    auto* effects = rack->GetComponent<game::WeaponEffects>();
    Held()->useTracers = true;
    const int shots = FireFor(0.5f);
    ASSERT_GE(shots, 4);
    EXPECT_EQ(effects->impactsShown, shots);
    EXPECT_EQ(effects->marksLeft, shots);
    // The first two rounds of a burst draw no streak: five shots would give three tracers.
    EXPECT_EQ(effects->tracersShown, shots - 2);
    EXPECT_EQ(sparks(), 0u) << "an unknown surface raises dust only";

    look->material = metal;
    // The pause ends the burst, so the next shot counts as a first round again and adds no tracer.
    Seconds(1);
    ASSERT_EQ(FireFor(0.05f), 1);
    EXPECT_EQ(effects->tracersShown, shots - 2) << "a new burst starts without tracers";
    EXPECT_GT(sparks(), 0u);
}

// The whole road of a kill: the held gun's shot reaches a soldier's chest zone, the body counts
// the hit, the mission hears the kill, and the coins are in the saved store.
TEST_F(RackTest, AShotThatKillsASoldierCountsTheKillForTheMissionAndSavesItsCoins) {
    Build();
    Seconds(1);
    WeaponBehavior* gun = Held();
    gun->damage = 40;
    // The chest doubles the damage: 40 becomes 80, leaving 20 of 100. The second shot would take
    // 80 again, but the hit points stop at 0.
    Enemy e = MakeEnemy({0, 0, 5}, 100, {{"Chest", {0, 1.6f, 0}, 2}});
    game::Vonk_GameScript::enemycounter = 1;
    ASSERT_EQ(FireFor(0.05f), 1);
    EXPECT_FLOAT_EQ(e.body->hitPoints, 20);
    EXPECT_EQ(Prefs::GetInt("Kill"), 0);
    // Lets the gun's fire rate pass, so the next short burst gets its one shot.
    Seconds(0.2f);
    ASSERT_EQ(FireFor(0.05f), 1);
    EXPECT_EQ(e.body->hitPoints, 0.0f);
    EXPECT_EQ(Prefs::GetInt("Kill"), 1);
    EXPECT_EQ(Prefs::GetInt("cash"), 100);
    EXPECT_EQ(game::Vonk_GameScript::enemycounter, 0);
    EXPECT_EQ(game::Vonk_GameScript::Enemydies, 1);
    EXPECT_TRUE(game::Vonk_GameScript::EnemyDes);
    Seconds(0.2f);
    FireFor(0.05f);
    EXPECT_EQ(Prefs::GetInt("cash"), 100) << "a dead soldier pays once";
}

}  // namespace
}  // namespace combat_test
