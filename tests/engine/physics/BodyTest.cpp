#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, ABoxAtRestOnTheFloorStaysThereForSixtySeconds) {
    Floor();
    Rigidbody* rb = Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}), 20);
    // 60 s at 0.02 s a step is 3000 steps, enough for a slow drift or jitter to add up.
    Steps(int(60 / Time::fixedDeltaTime));
    Vector3 p = rb->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 1e-3f);
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(BodyTest, AFallingBodyWritesItsPoseBackAndLands) {
    Floor();
    Rigidbody* rb = Body(Ball("Ball", {0, 5, 0}, 0.5f));
    Steps(25);  // half a second: about 1.2 m of free fall
    // The closed formula gives a drop of 1.226 m; stepping that updates speed before position
    // gives 9.81 * 0.0004 * 325 = 1.275 m, which the tolerance takes in.
    EXPECT_NEAR(rb->transform()->position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(rb->velocity().y, -4.0f);
    Steps(150);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, GravityOffFrozenRotationAndDragDoWhatTheySay) {
    Rigidbody* floating = Body(Ball("Floating", {0, 5, 0}, 0.5f));
    floating->SetUseGravity(false);
    Rigidbody* dragged = Body(Ball("Dragged", {10, 5, 0}, 0.5f));
    dragged->SetUseGravity(false);
    dragged->SetDrag(1);
    dragged->SetVelocity({10, 0, 0});
    Rigidbody* frozen = Body(Box("Frozen", {-10, 5, 0}, {1, 1, 1}));
    frozen->SetFreezeRotation(true);
    frozen->AddTorque({0, 50, 0}, ForceMode::Impulse);
    Steps(50);  // one second
    EXPECT_NEAR(floating->transform()->position().y, 5, 1e-4f);
    // 0.98 per step for 50 steps.
    EXPECT_NEAR(dragged->velocity().x, 10 * std::pow(0.98f, 50.f), 0.05f);
    EXPECT_LT(glm::length(frozen->angularVelocity()), 1e-4f);
    EXPECT_LT(Angle(frozen->transform()->rotation(), Quaternion(1, 0, 0, 0)), 0.01f);
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step of a 2 kg body pushed with x = 10
    };
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = Body(Ball("Ball", {0, 0, 0}, 0.5f), 2);
        rb->SetUseGravity(false);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << int(c.mode);
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(BodyTest, ExplosionImpulseFallsWithDistanceAndStopsAtTheRadius) {
    const float distances[] = {1, 3, 5, 7.5f};
    std::vector<Rigidbody*> bodies;
    for (float d : distances) {
        Rigidbody* rb = Body(Ball("Ball", {d, 0, float(bodies.size()) * 3}, 0.2f));
        rb->SetUseGravity(false);
        bodies.push_back(rb);
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->AddExplosionForce(10, {0, 0, float(i) * 3}, 7, 0, ForceMode::Impulse);
    for (size_t i = 0; i < bodies.size(); ++i) {
        float expected = distances[i] < 7 ? 10 * (1 - distances[i] / 7) : 0;
        EXPECT_NEAR(bodies[i]->velocity().x, expected, 1e-3f) << distances[i];
    }
    // The upward modifier lowers the explosion centre, tilting the push upwards.
    Rigidbody* lifted = Body(Ball("Lifted", {2, 0, -10}, 0.2f));
    lifted->SetUseGravity(false);
    lifted->AddExplosionForce(10, {0, 0, -10}, 7, 2, ForceMode::Impulse);
    Vector3 v = lifted->velocity();
    EXPECT_NEAR(v.y, v.x, 1e-3f);
    EXPECT_NEAR(glm::length(v), 10 * (1 - 2 / 7.0f), 1e-3f);
}

// The crate awake, or asleep after both have rested long enough for their boxes to settle in
// the broadphase among the still ones.
TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Floor();
    float z = -10;  // each case in a lane of its own
    for (int rest : {5, 300}) {
        SCOPED_TRACE("resting " + std::to_string(rest) + " steps first");
        z += 10;
        Rigidbody* pusher = Body(Box("Pusher", {-3, 0.5f, z}, {1, 1, 1}));
        pusher->SetIsKinematic(true);
        Rigidbody* crate = Body(Box("Crate", {0, 0.5f, z}, {1, 1, 1}));
        Steps(rest);
        for (int i = 0; i < 100; ++i) {
            pusher->transform()->SetPosition({-3 + 0.04f * float(i), 0.5f, z});
            Steps(1);
        }
        EXPECT_NEAR(pusher->transform()->position().x, 0.96f, 1e-4f);
        EXPECT_GT(crate->transform()->position().x, 1.4f);
        EXPECT_NEAR(pusher->velocity().x, 2.0f, 0.05f);
    }
}

// A resting kinematic part of a character (a hit zone under its root) goes wherever any change
// of its own transform or its parent's puts it, however long it rested before.
TEST_F(BodyTest, AKinematicChildFollowsEveryChangeOfItselfAndItsParentAfterResting) {
    GameObject* root = Object("Soldier", {0, 0, 0});
    Rigidbody* chest = Body(Box("Chest", {0, 1, 0}, {0.4f, 0.4f, 0.4f}));
    chest->SetIsKinematic(true);
    chest->transform()->SetParent(root->transform());
    GameObject* squad = Object("Squad", {0, 0, 0});
    const struct {
        const char* change;
        std::function<void()> apply;
        Vector3 expected;  // where the chest is now
    } cases[] = {
        {"root moved",
         [&] {
             root->transform()->SetLocalPosition({2, 0, 0});
         },
         {2, 1, 0}},
        {"root turned", [&] { root->transform()->SetLocalRotation(Euler(0, 0, 90)); }, {1, 0, 0}},
        {"root scaled",
         [&] {
             root->transform()->SetLocalScale({1, 2, 1});
         },
         {0, 0, 0}},
        {"chest moved",
         [&] {
             chest->transform()->SetLocalPosition({0, 0.5f, 0});
         },
         {1, 0, 0}},
        {"chest turned", [&] { chest->transform()->SetLocalRotation(Euler(0, 45, 0)); }, {1, 0, 0}},
        {"root under another",
         [&] {
             root->transform()->SetParent(squad->transform(), false);
             squad->transform()->SetLocalPosition({0, 0, 3});
         },
         {1, 0, 3}},
        {"grandparent moved",
         [&] {
             squad->transform()->SetLocalPosition({0, 0, -3});
         },
         {1, 0, -3}},
    };
    for (const auto& c : cases) {
        Steps(150);  // long enough to fall asleep
        c.apply();
        Steps(1);
        const Vector3 at = chest->transform()->position();
        ASSERT_LT(glm::distance(at, c.expected), 1e-3f) << c.change;
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit, 10) &&
                    hit.collider->gameObject() == chest->gameObject())
            << c.change;
    }
}

namespace {

// A kinematic 0.4 m box a metre up, a metre below the main camera of the tests below: a
// soldier's hit zone in full view.
Rigidbody* HitZone() {
    Rigidbody* zone =
        PhysicsFixture::Body(PhysicsFixture::Box("Zone", {0, 1, 0}, {0.4f, 0.4f, 0.4f}));
    zone->SetIsKinematic(true);
    return zone;
}

}  // namespace

// Far from the main camera a resting kinematic body takes its moves on one step in four, and
// queries find it there although it sleeps on; near the camera it follows on the next step.
TEST_F(BodyTest, AFarKinematicBodyFollowsItsTransformWithinFourSteps) {
    GameObject* eye = MainCamera({0, 2, 0});
    Rigidbody* zone = HitZone();
    auto found = [&] {
        const Vector3 at = zone->transform()->position();
        RaycastHit hit;
        return Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit, 10) &&
               hit.collider->gameObject() == zone->gameObject();
    };
    const struct {
        float cameraX;
        int mostSteps;  // until a query finds the body where its transform went
    } cases[] = {{0, 1}, {100, 4}, {100, 4}, {0, 1}};
    for (const auto& c : cases) {
        eye->transform()->SetPosition({c.cameraX, 2, 0});
        Steps(150);  // long enough to fall asleep, and for the body to see how far it is
        zone->transform()->Translate({1, 0, 0}, Space::World);
        int steps = 0;
        for (; steps < 10 && !found(); ++steps) Steps(1);
        EXPECT_LE(steps, c.mostSteps) << "camera at x " << c.cameraX;
    }
}

// A moving kinematic body keeps a broadphase box larger than itself, taken again only once
// it leaves it: moves inside that box and out of it, near the camera and far, and queries find
// the body just where it is, not where it was.
TEST_F(BodyTest, QueriesFindAMovingKinematicBodyWhereItIsWhateverItsBox) {
    GameObject* eye = MainCamera({0, 2, 0});
    Rigidbody* zone = HitZone();
    auto rayFinds = [&](const Vector3& at) {
        RaycastHit hit;
        return Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit, 10) &&
               hit.collider->gameObject() == zone->gameObject();
    };
    auto sphereFinds = [&](const Vector3& at) {
        return !Physics::OverlapSphere(at, 0.05f).empty();
    };
    const struct {
        float cameraX;
        float move;  // m along x, each step
    } cases[] = {{0, 0.1f}, {0, 0.3f}, {0, 0.45f}, {0, 1.5f}, {100, 0.3f}, {100, 1.5f}};
    for (const auto& c : cases) {
        eye->transform()->SetPosition({c.cameraX, 2, 0});
        zone->transform()->SetPosition({0, 1, 0});
        Steps(8);  // settled where it starts, and far or near as the camera says
        for (int i = 1; i <= 4; ++i) {
            const Vector3 was = zone->transform()->position();
            zone->transform()->Translate({c.move, 0, 0}, Space::World);
            Steps(4);  // a far body takes its move on one step in four
            const Vector3 at = zone->transform()->position();
            EXPECT_TRUE(rayFinds(at) && sphereFinds(at))
                << "moving " << c.move << " m a step, camera at x " << c.cameraX << ", step " << i;
            if (c.move > 0.4f) {  // clear of where it was: nothing is there any more
                EXPECT_FALSE(rayFinds(was) || sphereFinds(was))
                    << "moving " << c.move << " m a step, camera at x " << c.cameraX << ", step "
                    << i;
            }
        }
    }
}

// Far from the camera a resting kinematic body is out of Bullet's lists of bodies, but what
// falls on it still lands on it; let go, it falls like any body.
TEST_F(BodyTest, AFarKinematicBodyHoldsWhatFallsOnItAndFallsWhenLetGo) {
    Floor();
    GameObject* eye = MainCamera({0, 2, 0});
    eye->transform()->SetPosition({100, 2, 0});
    Rigidbody* zone = HitZone();
    Steps(20);  // far, and asleep out of the way
    Rigidbody* ball = Body(Ball("Ball", {0, 2, 0}, 0.1f));
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 1.3f, 0.02f);  // on the zone's top
    zone->SetIsKinematic(false);
    Steps(150);
    EXPECT_NEAR(zone->transform()->position().y, 0.2f, 0.02f);  // on the floor
    EXPECT_LT(ball->transform()->position().y, 0.5f);
}

// Parked far off and looked at on its turn only, a body can still go at any time.
TEST_F(BodyTest, AFarParkedBodyGoesWhenItsObjectDoes) {
    GameObject* eye = MainCamera({0, 2, 0});
    eye->transform()->SetPosition({100, 2, 0});
    Rigidbody* zone = HitZone();
    Rigidbody* other = HitZone();
    other->transform()->SetPosition({3, 1, 0});
    Steps(20);  // far, asleep and parked
    Object::DestroyImmediate(zone->gameObject());
    Steps(8);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 6, 0}, {0, -1, 0}, hit, 10));
    other->transform()->Translate({1, 0, 0}, Space::World);
    Steps(4);
    EXPECT_TRUE(Physics::Raycast({4, 6, 0}, {0, -1, 0}, hit, 10));
}

TEST_F(BodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    Rigidbody* rb = Body(Ball("Ball", {0, 0, 0}, 0.5f));
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    rb->transform()->SetPosition({50, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(BodyTest, SwitchingKinematicAtRunTimeHandsTheBodyToGravity) {
    Rigidbody* rb = Body(Box("Bone", {0, 5, 0}, {0.2f, 0.5f, 0.2f}));
    rb->SetIsKinematic(true);
    Steps(20);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 5);
    rb->SetIsKinematic(false);
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Steps(20);
    EXPECT_LT(rb->transform()->position().y, 4.5f);
    EXPECT_GT(rb->transform()->position().z, 1.0f);
    // A force pushed in just before it is held again is gone by the time it is let go.
    rb->AddForce({0, 0, 500}, ForceMode::Force);
    rb->SetIsKinematic(true);
    Vector3 held = rb->transform()->position();
    Steps(20);
    EXPECT_EQ(rb->transform()->position(), held);
    rb->SetIsKinematic(false);
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
}

// Standing still a while, a kinematic body falls asleep, as Bullet puts any body to sleep, and
// moved, it wakes.
TEST_F(BodyTest, AStillKinematicBodyFallsAsleepAndWakesWhenMoved) {
    Rigidbody* rb = Body(Box("Post", {0, 1, 0}, {0.2f, 2, 0.2f}));
    rb->SetIsKinematic(true);
    Steps(60);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(120);
    EXPECT_TRUE(rb->IsSleeping());
    rb->transform()->SetPosition({0.1f, 1, 0});
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->velocity().x, 0.1f / Time::fixedDeltaTime, 1e-2f);
}

// Steps look at settings and layers only after some were written: one write, to a body that
// has slept long in a world where nothing else moves, is seen all the same.
TEST_F(BodyTest, AWriteAloneReachesABodyAsleepInAStillWorld) {
    // Held kinematic 3 m up, the crate falls once it is not; moved to layer 8, a ray that sees
    // that layer only finds it.
    const struct {
        const char* write;
        void (*apply)(Rigidbody*);
        bool (*seen)(Rigidbody*);
    } cases[] = {
        {"no longer kinematic", [](Rigidbody* rb) { rb->SetIsKinematic(false); },
         [](Rigidbody* rb) { return rb->transform()->position().y < 2; }},
        {"on another layer", [](Rigidbody* rb) { rb->gameObject()->SetLayer(8); },
         [](Rigidbody*) {
             return Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, 1 << 8);
         }},
    };
    for (const auto& c : cases) {
        Rigidbody* rb = Body(Box("Crate", {0, 3, 0}, {1, 1, 1}));
        rb->SetIsKinematic(true);
        Steps(200);
        ASSERT_TRUE(rb->IsSleeping()) << c.write;
        ASSERT_FALSE(c.seen(rb)) << c.write;
        c.apply(rb);
        Steps(30);
        EXPECT_TRUE(c.seen(rb)) << c.write;
        Object::DestroyImmediate(rb->gameObject());
    }
}

// A world at rest is not looked at body by body until something touches it; each touch below
// still reaches a crate asleep on the floor, and its transform follows where it goes.
TEST_F(BodyTest, AWorldAtRestAnswersEveryTouch) {
    Floor();
    const struct {
        const char* touch;
        void (*apply)(Rigidbody*);
        void (*undo)();
        bool (*seen)(Rigidbody*);
    } cases[] = {
        {"a push",
         [](Rigidbody* rb) {
             rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
         },
         [] {}, [](Rigidbody* rb) { return rb->transform()->position().z > 0.5f; }},
        {"gravity sideways",
         [](Rigidbody*) {
             Physics::SetGravity({0, -9.81f, 9.81f});
         },
         [] {
             Physics::SetGravity({0, -9.81f, 0});
         },
         [](Rigidbody* rb) { return rb->transform()->position().z > 0.5f; }},
        {"the floor's layer left out", [](Rigidbody*) { Physics::IgnoreLayerCollision(8, 0); },
         [] { Physics::IgnoreLayerCollision(8, 0, false); },
         [](Rigidbody* rb) { return rb->transform()->position().y < 0; }},
    };
    for (const auto& c : cases) {
        Rigidbody* rb = Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}));
        rb->gameObject()->SetLayer(8);
        Steps(300);
        ASSERT_TRUE(rb->IsSleeping()) << c.touch;
        c.apply(rb);
        Steps(30);
        EXPECT_TRUE(c.seen(rb)) << c.touch;
        c.undo();
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(BodyTest, SpinIsCappedAtMaxAngularVelocity) {
    Rigidbody* rb = Body(Box("Top", {0, 0, 0}, {1, 1, 1}));
    rb->SetUseGravity(false);
    rb->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-3f);
    rb->SetMaxAngularVelocity(50);
    rb->SetAngularVelocity({0, 40, 0});
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 40, 0.05f);
}

TEST_F(BodyTest, SleepAndWakeUp) {
    Floor();
    Rigidbody* rb = Body(Box("Crate", {0, 3, 0}, {1, 1, 1}));
    // Asleep in mid-air, the crate must hang there until it is woken, gravity or not.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(10);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 3);
    rb->WakeUp();
    Steps(10);
    EXPECT_LT(rb->transform()->position().y, 3);
}

TEST_F(BodyTest, SettingsAndVelocityAreReadableByName) {
    Rigidbody* rb = Body(Ball("Ball", {0, 0, 0}, 0.5f));
    rb->SetUseGravity(false);
    ASSERT_TRUE(WriteField(rb, "velocity", Vector3(0, 2, 0)));
    ASSERT_TRUE(WriteField(rb, "isKinematic", false));
    Vector3 v;
    ASSERT_TRUE(ReadField(rb, "velocity", v));
    EXPECT_EQ(v, Vector3(0, 2, 0));
    bool sleeping = true;
    ASSERT_TRUE(ReadField(rb, "sleeping", sleeping));
    EXPECT_FALSE(sleeping);
    EXPECT_FALSE(WriteField(rb, "sleeping", true));
}

}  // namespace physics_test
