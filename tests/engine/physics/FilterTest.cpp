/*
 * Checks which colliders the physics world lets touch each other, and that ray queries ignore
 * those choices. The tests build a floor and a few bodies, ignore layers or single pairs through
 * Physics, run fixed steps and judge mostly by where a ball ends up; one counts Bullet's
 * overlapping pairs instead. Filters are changed both before a contact exists and in the middle of
 * one.
 */
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

using FilterTest = PhysicsFixture;

// A ball dropped onto a floor either lands or falls through, by the filter's say.
TEST_F(FilterTest, IgnoredLayersAndPairsFallThroughTheFloor) {
    struct Case {
        const char* what;
        int ballLayer;
        bool ignoreLayers;  // layers 8 and 0
        bool ignorePair;
        bool lands;
    };
    const Case cases[] = {
        {"plain", 8, false, false, true},
        {"layers ignored", 8, true, false, false},
        {"other layer unaffected", 9, true, false, true},
        {"pair ignored", 8, false, true, false},
    };
    for (const Case& c : cases) {
        BoxCollider* floor = Floor();
        SphereCollider* ball = Ball("Ball", {0, 1, 0}, 0.5f, c.ballLayer);
        Body(ball);
        Physics::IgnoreLayerCollision(8, 0, c.ignoreLayers);
        Physics::IgnoreCollision(ball, floor, c.ignorePair);
        // The getters take their arguments the other way round from the setters, so an ignore must
        // hold in either order.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(0, 8), c.ignoreLayers) << c.what;
        EXPECT_EQ(Physics::GetIgnoreCollision(floor, ball), c.ignorePair) << c.what;
        Steps(50);
        // A landed ball of radius 0.5 has its centre near 0.5; one that fell through is below the
        // floor's top at 0.
        EXPECT_EQ(ball->transform()->position().y > 0, c.lands) << c.what;
        Object::DestroyImmediate(ball->gameObject());
        Object::DestroyImmediate(floor->gameObject());
        Physics::IgnoreLayerCollision(8, 0, false);
    }
}

TEST_F(FilterTest, IgnoringWhileTouchingLetsGoAndUnignoringCatchesAgain) {
    BoxCollider* floor = Floor();
    SphereCollider* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    Rigidbody* rb = Body(ball);
    Steps(20);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    Physics::IgnoreCollision(ball, floor);
    Steps(5);
    EXPECT_LT(ball->transform()->position().y, 0.45f);
    Physics::IgnoreCollision(ball, floor, false);
    // Clears the speed gained while sinking, so the checks below measure the contact and not the
    // earlier fall.
    rb->SetVelocity({0, 0, 0});
    Steps(30);
    // Back in contact: pushed out of the floor and held there.
    EXPECT_GT(rb->velocity().y, -0.5f);
    EXPECT_GT(ball->transform()->position().y, -0.2f);
}

TEST_F(FilterTest, QueriesAreNotAffectedByTheCollisionMatrix) {
    Box("Wall", {0, 0, 5}, {4, 4, 1}, 8);
    Physics::IgnoreLayerCollision(8, 8);
    Physics::IgnoreLayerCollision(8, 0);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(FilterTest, StaticAndKinematicObjectsNeverFormPairs) {
    Floor();
    for (int i = 0; i < 10; ++i) {
        // Boxes 1.8 tall centred at 0.9 stand exactly on the floor, so they would be candidates
        // for pairs with it.
        Rigidbody* rb = Body(Box("Character", {float(i) * 2, 0.9f, 0}, {0.6f, 1.8f, 0.6f}));
        rb->SetIsKinematic(true);
    }
    Steps(5);
    btOverlappingPairCache* pairs = PhysicsWorld::Get().bullet().getPairCache();
    EXPECT_EQ(pairs->getNumOverlappingPairs(), 0);
    // A dynamic body does pair with the floor.
    Body(Ball("Ball", {0, 0.4f, 5}, 0.5f));
    Steps(1);
    EXPECT_EQ(pairs->getNumOverlappingPairs(), 1);
}

TEST_F(FilterTest, LayersOutsideTheRangeAreRefused) {
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(LogSink::Get().Contains("layer 40 is outside 0..31"));
    // Layer 31 is where 40 would end up if it were clamped into range.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));
}

}  // namespace physics_test
