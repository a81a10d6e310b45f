// Explosions: the delayed blast, its falloff, cover, one share per collider in range, the push
// on bodies and the chain to other explosives.
#include "engine/physics/Rigidbody.h"
#include "game/damage/ExplosiveObject.h"
#include "tests/support/CombatFixture.h"

namespace combat_test {
namespace {

// Targets share this height of 1, so a zone's x or z offset is its distance from the blast.
const Vector3 kCentre{0, 1, 0};

struct ExplosionTest : CombatFixture {
    game::ExplosiveObject* Barrel(const Vector3& at) {
        GameObject* go = Place("Barrel", at);
        go->AddComponent<BoxCollider>()->size = {0.6f, 1, 0.6f};
        return go->AddComponent<game::ExplosiveObject>();
    }
    // Deals the barrel's whole hitPoints in one hit, then waits 0.25 s because the blast comes
    // after a delay; a check made straight after the hit would find no damage yet.
    void Detonate(game::ExplosiveObject* barrel) {
        barrel->ApplyDamage(barrel->hitPoints);
        Seconds(0.25f);
    }
};

TEST_F(ExplosionTest, DamageFallsWithDistanceToNothingAtTheEdge) {
    struct Case {
        float distance;
        float removed;
    };
    // From 1.75 to 3.5 the loss drops from 150 to 100. That slope would reach zero at 7 and still
    // give about 0.86 at 6.97, yet nothing is expected there.
    for (const Case& c : {Case{3.5f, 100}, Case{6.97f, 0}, Case{1.75f, 150}}) {
        SCOPED_TRACE(c.distance);
        game::ExplosiveObject* barrel = Barrel(kCentre);
        Enemy e = MakeEnemy({0, 0, 0}, 1000, {{"Chest", {c.distance, 1, 0}}});
        Detonate(barrel);
        EXPECT_NEAR(1000 - e.body->hitPoints, c.removed, 0.01f);
        // All cases use the same ray, so the old target must be gone before the next one is
        // placed.
        Object::Destroy(e.root);
        Frames(1);
    }
}

TEST_F(ExplosionTest, AWallBetweenKeepsTheBlastOff) {
    game::ExplosiveObject* barrel = Barrel(kCentre);
    Enemy e = MakeEnemy({0, 0, 0}, 1000, {{"Chest", {3.5f, 1, 0}}});
    Wall({1.8f, 1, 0}, {0.3f, 3, 3});
    Detonate(barrel);
    EXPECT_FLOAT_EQ(e.body->hitPoints, 1000);
}

TEST_F(ExplosionTest, EachZoneInRangeTakesItsOwnShare) {
    game::ExplosiveObject* barrel = Barrel(kCentre);
    // Three zones at 3.5 cost the one body 100 each, 300 in all; they lie in different directions,
    // so none shields another. Far, at 9, adds nothing.
    Enemy e = MakeEnemy(
        {0, 0, 0}, 1000,
        {{"A", {3.5f, 1, 0}}, {"B", {-3.5f, 1, 0}}, {"C", {0, 1, 3.5f}}, {"Far", {0, 1, -9}}});
    Detonate(barrel);
    EXPECT_NEAR(1000 - e.body->hitPoints, 300, 0.01f);
}

TEST_F(ExplosionTest, TheBlastGoesOffOnlyAfterItsDelayAndOnlyOnce) {
    game::ExplosiveObject* barrel = Barrel(kCentre);
    Enemy e = MakeEnemy({0, 0, 0}, 1000, {{"Chest", {3.5f, 1, 0}}});
    barrel->ApplyDamage(60);
    EXPECT_FALSE(barrel->detonated);
    barrel->ApplyDamage(60);
    barrel->ApplyDamage(60);
    // The flag is set by the hit itself, while the damage follows later.
    EXPECT_TRUE(barrel->detonated);
    Frames(6);
    EXPECT_FLOAT_EQ(e.body->hitPoints, 1000);
    Seconds(0.2f);
    EXPECT_NEAR(e.body->hitPoints, 900, 0.01f);
    // A second blast from the extra hit would show here as 800.
    Seconds(1);
    EXPECT_NEAR(e.body->hitPoints, 900, 0.01f);
}

TEST_F(ExplosionTest, ANearbyExplosiveGoesUpWithItAndBodiesArePushedAway) {
    game::ExplosiveObject* first = Barrel(kCentre);
    game::ExplosiveObject* second = Barrel({2, 1, 0});
    GameObject* crate = Place("Crate", {-2, 1, 0});
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    // Without gravity the crate's velocity comes from the blast, not a fall.
    body->SetUseGravity(false);
    Detonate(first);
    EXPECT_TRUE(second->detonated);
    // The crate is on the negative x side of both barrels, so away means negative x.
    EXPECT_LT(body->velocity().x, -1);
}

}  // namespace
}  // namespace combat_test
