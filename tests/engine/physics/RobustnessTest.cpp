/*
 * Checks that the physics world keeps working when given input it cannot simulate, very fast
 * bodies, long frames, or collider edits between steps. A scene is built with the fixture's
 * helpers, advanced by Steps or by engine.Frame, and then judged by body state, raycasts and the
 * shared log. The table-driven refusal tests clear the log before each case, so a message found
 * there belongs to that case alone.
 */
#include <cmath>
#include <functional>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

using RobustnessTest = PhysicsFixture;

TEST_F(RobustnessTest, NonFiniteInputIsRefusedWithALogLineAndChangesNothing) {
    // NaN fails every ordered comparison while infinity passes some, so a plain range check would
    // not treat the two alike.
    const float nan = std::nanf(""), inf = INFINITY;
    Floor();
    Rigidbody* rb = Body(Ball("Ball", {0, 3, 0}, 0.5f));
    // Without gravity the ball hangs clear of the floor, so a change in its motion comes from a
    // case's input.
    rb->SetUseGravity(false);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* logged;
    };
    const Case cases[] = {
        {"velocity",
         [&] {
             rb->SetVelocity({nan, 0, 0});
         },
         "velocity"},
        {"angular velocity",
         [&] {
             rb->SetAngularVelocity({0, inf, 0});
         },
         "angular velocity"},
        {"force",
         [&] {
             rb->AddForce({0, inf, 0}, ForceMode::Impulse);
         },
         "force"},
        {"torque",
         [&] {
             rb->AddTorque({nan, 0, 0});
         },
         "torque"},
        {"force position",
         [&] {
             rb->AddForceAtPosition({1, 0, 0}, {0, nan, 0});
         },
         "position"},
        {"explosion",
         [&] {
             rb->AddExplosionForce(nan, {0, 0, 0}, 5);
         },
         "explosion"},
        {"mass",
         [&] {
             rb->SetMass(nan);
             // Zero divided by a NaN mass is NaN, so even an empty force would expose a mass that
             // had been accepted.
             rb->AddForce({0, 0, 0});
         },
         "mass"},
        {"transform",
         [&] {
             rb->transform()->SetPosition({inf, 0, 0});
         },
         "non-finite position"},
        {"step", [&] { Physics::Simulate(nan); }, "step of nan"},
        {"negative step", [&] { Physics::Simulate(-0.02f); }, "step of -0.02"},
        {"gravity",
         [&] {
             Physics::SetGravity({0, nan, 0});
         },
         "gravity"},
        {"ray",
         [&] {
             Physics::Raycast({nan, 0, 0}, {0, -1, 0});
         },
         "Raycast"},
        {"sphere cast",
         [&] {
             RaycastHit h;
             Physics::SphereCast({0, 5, 0}, inf, {0, -1, 0}, h);
         },
         "SphereCast"},
        {"overlap",
         [&] {
             Physics::OverlapSphere({0, 0, inf}, 1);
         },
         "OverlapSphere"},
        {"room check",
         [&] {
             Physics::CheckCapsule({0, 0, 0}, {0, nan, 0}, 0.5f);
         },
         "CheckCapsule"},
    };
    for (const Case& c : cases) {
        LogSink::Get().Clear();
        c.act();
        // A value that was stored instead of refused gets one real step to spread into velocity
        // and position before they are read.
        Steps(1);
        EXPECT_TRUE(LogSink::Get().Contains(c.logged)) << c.what;
        EXPECT_TRUE(IsFinite(rb->velocity())) << c.what;
        EXPECT_TRUE(IsFinite(rb->angularVelocity())) << c.what;
        EXPECT_TRUE(std::isfinite(rb->mass())) << c.what;
        Vector3 p = rb->position();
        EXPECT_TRUE(IsFinite(p)) << c.what;
        rb->transform()->SetPosition({0, 3, 0});  // undo the refused teleport
    }
    // Still a working world.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(IsFinite(Physics::gravity()));
}

// Huge but finite sizes once corrupted the broadphase's memory; they stay out of the world.
TEST_F(RobustnessTest, CollidersReachingPastTheWorldStayOutOfIt) {
    Floor();
    Rigidbody* faller = Body(Ball("Faller", {5, 3, 5}, 0.5f));
    // The cases reach too far in different ways: by one long side, by position, by scale, on a
    // body, or through a child trigger. The radius 3.4e38 is just under the largest float, so even
    // doubling it overflows to infinity.
    const std::function<void()> cases[] = {
        [] { Box("Tall", {0, 0, 0}, {0.6f, 1e13f, 0.45f}); },
        [] { Ball("Huge", {0, 0, 0}, 3.4e38f); },
        [] { Box("Far", {2e5f, 0, 0}, {1, 1, 1}); },
        [] { Box("Scaled", {0, 0, 0}, {1, 1, 1})->transform()->SetLocalScale({1, 1e13f, 1}); },
        [] { Body(Ball("HugeBody", {0, 3, 0}, 1e13f)); },
        [] {
            // The carrier's own ball is of ordinary size, so the expected message can only be
            // about the trigger.
            Rigidbody* rb = Body(Ball("Carrier", {0, 3, 0}, 0.5f));
            auto* trigger = Object("Aura", {0, 3, 0})->AddComponent<SphereCollider>();
            trigger->radius = 1e13f;
            trigger->isTrigger = true;
            trigger->transform()->SetParent(rb->transform());
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        LogSink::Get().Clear();
        cases[i]();
        Steps(3);
        EXPECT_TRUE(LogSink::Get().Contains("reaches more than 100000 m from the origin")) << i;
    }
    Steps(100);
    EXPECT_NEAR(faller->transform()->position().y, 0.5f, 0.02f);
    RaycastHit hit;
    // This spot is clear of the faller and the carrier, so only the floor or a wrongly kept giant
    // could answer.
    ASSERT_TRUE(Physics::Raycast({-5, 10, -5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
}

TEST_F(RobustnessTest, A300MetrePerSecondProjectileStopsAtAFiveCentimetreWall) {
    Physics::SetGravity({0, 0, 0});
    Box("Wall", {0, 0, 10}, {4, 4, 0.05f});
    const float radii[] = {0.02f, 0.05f, 0.1f};
    for (float r : radii) {
        Rigidbody* bullet = Body(Ball("Bullet", {0, 0, 0}, r), 0.01f);
        bullet->AddForce({0, 0, 300}, ForceMode::VelocityChange);
        // At 300 m/s a frame covers 5 m, a hundred times the wall's thickness; unstopped, the
        // bullet would be 150 m away after 30 frames.
        for (int frame = 0; frame < 30; ++frame) engine.Frame(1 / 60.0f);
        float z = bullet->transform()->position().z;
        EXPECT_LT(z, 10.0f) << "radius " << r;
        // The lower bound proves the bullet reached the wall and neither stopped early nor bounced
        // far back.
        EXPECT_GT(z, 9.0f) << "radius " << r;
        Object::DestroyImmediate(bullet->gameObject());
    }
}

TEST_F(RobustnessTest, StepsFollowTheFixedStepAndCatchUpABoundedNumberOfTimes) {
    std::vector<float> steps;
    auto& hooks = PhysicsWorld::Get().beforeStep;
    hooks.push_back([&](float dt) { steps.push_back(dt); });
    Time::fixedDeltaTime = 0.005f;  // slow motion shortens the step
    engine.Frame(0.02f);
    // 0.02 s of frame time holds four steps of 0.005 s.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_FLOAT_EQ(steps[0], 0.005f);
    steps.clear();
    Time::fixedDeltaTime = 0.02f;
    engine.Frame(1.0f);  // capped to maximumDeltaTime, then to the catch-up bound
    // Without the caps, one second at 0.02 s a step would run 50 steps.
    EXPECT_EQ(int(steps.size()), engine.maxFixedStepsPerFrame);
    // The hook writes to a local vector, and pop_back finds it because it was added last.
    hooks.pop_back();
}

TEST_F(RobustnessTest, ColliderEditsOnABodyAreSeenAtTheNextStep) {
    Floor();
    auto* capsule = Object("Player", {0, 1, 0})->AddComponent<CapsuleCollider>();
    Rigidbody* rb = Body(capsule, 80);
    // Kept upright, the capsule rests with its centre at half its height, which is what the two
    // checks measure.
    rb->SetFreezeRotation(true);
    Steps(50);
    EXPECT_NEAR(rb->transform()->position().y, 1.0f, 0.02f);
    capsule->height = 1.0f;  // crouch: the capsule's bottom is now 0.5 above the floor
    Steps(50);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RobustnessTest, BadLayersAndMeshesAreReportedAndSurvived) {
    Box("Odd", {0, 0, 0}, {1, 1, 1}, 77);
    // There is no floor here, so only the box on the odd layer can stop this ray.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    EXPECT_TRUE(LogSink::Get().Contains("layer 77"));
}

}  // namespace physics_test
