/*
 * Checks ray, sphere and capsule queries, first against small scenes with distances worked out by
 * hand, then against random scenes where Bullet's own tests serve as the reference. The random
 * scenes draw their shapes and casts from a seeded generator, and each hit is also checked against
 * the geometry of the collider it names. No test here runs a simulation step, so queries must see
 * colliders that were just created, edited, disabled or destroyed without waiting for one.
 */
#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

// A wall on layer 0 at z = 5, a trigger on layer 13 at z = 3 and a ball on layer 13 at z = 8,
// all on the +z axis from the origin.
struct QueryTest : PhysicsFixture {
    BoxCollider* wall = nullptr;
    BoxCollider* trigger = nullptr;
    SphereCollider* ball = nullptr;
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Seen from the origin along +z, the near faces are at 2.5 (trigger), 4.75 (wall) and 7.5
        // (ball); the expected distances and orders below come from these.
        wall = Box("Wall", {0, 0, 5}, {4, 4, 0.5f});
        trigger = Box("Zone", {0, 0, 3}, {1, 1, 1}, 13);
        trigger->isTrigger = true;
        ball = Ball("Ball", {0, 0, 8}, 0.5f, 13);
    }
};

TEST_F(QueryTest, RaycastHonoursMasksTriggersAndLength) {
    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        float length;
        const char* expect;  // object name, or "" for a miss
    };
    // In the "too short" case the ray ends at 4, before the wall's face at 4.75, and the trigger
    // it crosses at 2.5 is ignored, so nothing is left to hit.
    const Case cases[] = {
        {"everything", Physics::AllLayers, QueryTriggerInteraction::Collide, 100, "Zone"},
        {"triggers ignored", Physics::AllLayers, QueryTriggerInteraction::Ignore, 100, "Wall"},
        {"only layer 13", 1 << 13, QueryTriggerInteraction::Ignore, 100, "Ball"},
        {"layer 13 with triggers", 1 << 13, QueryTriggerInteraction::Collide, 100, "Zone"},
        {"too short", Physics::AllLayers, QueryTriggerInteraction::Ignore, 4, ""},
        {"empty mask", 0, QueryTriggerInteraction::Collide, 100, ""},
        {"layer 2 only", 1 << 2, QueryTriggerInteraction::Collide, 100, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.length, c.mask, c.triggers);
        EXPECT_EQ(found, *c.expect != 0) << c.what;
        // A failed EXPECT does not end the test, so the collider is read only when there is a hit
        // to read it from.
        if (found && *c.expect) {
            EXPECT_EQ(hit.collider->gameObject()->name, c.expect) << c.what;
        }
    }
}

TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndBody) {
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out as 8 - 0.5 = 7.5
    // world units, not as 3.75 multiples of the direction. The mask leaves out the wall, and the
    // trigger is ignored.
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, 1 << 13, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(hit.transform.get(), ball->transform());
}

TEST_F(QueryTest, GlobalTriggerSettingDecidesWhenAskedTo) {
    RaycastHit hit;
    // These calls pass no trigger argument, so the global flag decides, and it must be read at
    // each query: the same ray finds the wall at 4.75 with the flag off and the trigger at 2.5
    // with it on.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), wall);
    Physics::queriesHitTriggers = true;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), trigger);
}

TEST_F(QueryTest, RaycastAllComesNearestFirstWithOneHitPerCollider) {
    // Created far to near, so that Bullet's own order is not the distance order.
    Box("Far", {0, 0, 20}, {1, 1, 1});
    Box("Near", {0, 0, 1.5f}, {1, 1, 0.2f});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers,
                                    QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject()->name);
    // The near faces are at 1.4, 2.5, 4.75, 7.5 and 19.5. Comparing the whole list also catches a
    // collider reported twice, for instance once on entry and once on exit.
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone", "Wall", "Ball", "Far"}));
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                               [](auto& a, auto& b) { return a.distance < b.distance; }));
}

TEST_F(QueryTest, SphereAndCapsuleCastsHitWhatARayMisses) {
    // The ball at z = 8 is 0.5 wide; a ray 0.8 to the side misses it, a fat cast does not.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 6}, {0, 0, 1}, hit, 10, 1 << 13));
    // The radii add up to 0.9, more than the 0.8 offset, so the surfaces meet when the centres are
    // sqrt(0.81 - 0.64) = 0.41 apart along z. That is at z = 7.59, a distance of about 1.59 from
    // the start. The upright capsule below meets the ball at the same distance. Starting at z = 6
    // leaves the trigger, also on layer 13, behind the cast.
    ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 6}, 0.4f, {0, 0, 1}, hit, 10, 1 << 13));
    EXPECT_EQ(hit.collider.get(), ball);
    EXPECT_GT(hit.distance, 0.5f);
    EXPECT_LT(hit.distance, 2.0f);
    ASSERT_TRUE(
        Physics::CapsuleCast({0.8f, -1, 6}, {0.8f, 1, 6}, 0.4f, {0, 0, 1}, hit, 10, 1 << 13));
    EXPECT_EQ(hit.collider.get(), ball);
    EXPECT_FALSE(Physics::SphereCast({3, 0, 6}, 0.4f, {0, 0, 1}, hit, 10, 1 << 13));
}

TEST_F(QueryTest, OverlapSphereIsExactNearBoxCorners) {
    // The wall's corner is at (2, 2, 5.25); a sphere off the corner whose box overlaps the
    // wall's box but whose surface does not reach the corner finds nothing.
    Vector3 corner(2, 2, 5.25f);
    Vector3 out = glm::normalize(Vector3(1, 1, 1));
    // Along each axis the centre is only 0.55 / sqrt(3) = 0.32 from the corner, less than the
    // radius, so a test of bounding boxes alone would wrongly report the wall.
    auto far = Physics::OverlapSphere(corner + out * 0.55f, 0.5f, 1 << 0);
    EXPECT_TRUE(far.empty());
    auto near = Physics::OverlapSphere(corner + out * 0.45f, 0.5f, 1 << 0);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], wall);
    auto all = Physics::OverlapSphere({0, 0, 4}, 2.0f, Physics::AllLayers,
                                      QueryTriggerInteraction::Collide);
    EXPECT_EQ(all.size(), 2u);  // the wall and the trigger; the ball is 3.5 away
}

TEST_F(QueryTest, CheckCapsuleNeedsARealOverlap) {
    // The wall's face is at z = 4.75.
    EXPECT_FALSE(Physics::CheckCapsule({0, -1, 4.2f}, {0, 1, 4.2f}, 0.5f));  // 0.05 short
    EXPECT_TRUE(Physics::CheckCapsule({0, -1, 4.3f}, {0, 1, 4.3f}, 0.5f));   // 0.05 in
    // Both ends lie well clear of the wall, which spans z 4.75 to 5.25; only the middle of the
    // capsule reaches it, its underside at 1.9 against the wall's top at 2. Testing just the end
    // spheres would miss this.
    EXPECT_TRUE(Physics::CheckCapsule({0, 2.4f, 3}, {0, 2.4f, 7}, 0.5f));    // lying across
    EXPECT_FALSE(Physics::CheckCapsule({0, 2.6f, 3}, {0, 2.6f, 7}, 0.5f));   // above the top
    // The capsule that hit above, now with a mask without the wall. It reaches back only to z =
    // 3.8, so the trigger on layer 13, which ends at 3.5, is not touched either.
    EXPECT_FALSE(Physics::CheckCapsule({0, -1, 4.3f}, {0, 1, 4.3f}, 0.5f, 1 << 13));
}

TEST_F(QueryTest, MeshCollidersAnswerCastsAndOverlaps) {
    auto* mesh = Object("Ramp", {10, 0, 0})->AddComponent<MeshCollider>();
    // A flat square at y = 0 made of two triangles that share the diagonal from vertex 0 to vertex
    // 2. The ray below comes down exactly on that diagonal, so the seam must not let it through.
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({10, 0.4f, 0}, 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({10, 0.6f, 0}, 0.5f).empty());
    // The lower end sphere reaches down to 0.3 - 0.4 = -0.1 and crosses the sheet; from 0.5 it
    // stops at 0.1 above it.
    EXPECT_TRUE(Physics::CheckCapsule({10, 0.3f, 0}, {10, 2, 0}, 0.4f));
    EXPECT_FALSE(Physics::CheckCapsule({10, 0.5f, 0}, {10, 2, 0}, 0.4f));
}

TEST_F(QueryTest, ACameraRayThroughTheScreenCentreHitsWhatItLooksAt) {
    auto* cam = Object("Camera", {0, 0, -2})->AddComponent<Camera>();
    RaycastHit hit;
    // An infinite length must be accepted as well. The trigger is ignored because it stands
    // between the camera and the wall.
    ASSERT_TRUE(Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.5f, 0}), hit, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), wall);
}

TEST_F(QueryTest, CollidersOnChildrenOfABodyAreHitOneByOne) {
    Rigidbody* rb = Body(ball);
    rb->SetIsKinematic(true);
    // The arm gets no Rigidbody of its own, so its box belongs to the ball's body: a hit must name
    // the arm's collider but the ball's rigidbody.
    GameObject* arm = Object("Arm", {0, 3, 8}, 13);
    arm->transform()->SetParent(ball->transform());
    arm->AddComponent<BoxCollider>()->size = {1, 1, 1};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, hit, 100, 1 << 13));
    EXPECT_EQ(hit.collider->gameObject(), arm);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
    // Starts beyond the trigger, which is also on layer 13 and would otherwise be in the ray's
    // way.
    ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit, 100, 1 << 13));
    EXPECT_EQ(hit.collider.get(), ball);
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersAreNotHit) {
    RaycastHit hit;
    // Two ways of taking a collider out, disabling the component and deactivating its object, must
    // both clear the way to the ball behind.
    wall->SetEnabled(false);
    trigger->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), ball);
    Object::DestroyImmediate(ball->gameObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), wall);
}

}  // namespace physics_test

namespace physics_test {

// Numbers from a fixed sequence, so that a failing case can be found again.
struct Uniform {
    uint32_t seed;
    float operator()(float lo, float hi) {
        // The multiplication wraps modulo 2^32, which is well defined for unsigned types. The low
        // 8 bits are dropped because they repeat soonest in such a sequence; the 24 left fit a
        // float exactly and give a fraction from 0 up to just below 1.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    }
};

// Our ray tests are exact per shape; Bullet's general ray test is the reference.
TEST_F(PhysicsFixture, RaysAgreeWithBulletOnEveryShapeAndDistance) {
    Uniform random{7};
    for (int i = 0; i < 40; ++i) {
        Vector3 at(random(-10, 10), random(-3, 3), random(-10, 10));
        GameObject* go = Object("Shape", at);
        go->transform()->SetRotation(Euler(random(0, 360), random(0, 360), random(0, 360)));
        switch (i % 5) {
            case 0:
                go->AddComponent<BoxCollider>()->size = {random(0.1f, 3), 1, random(0.1f, 3)};
                break;
            case 1:
                go->AddComponent<SphereCollider>()->radius = random(0.2f, 2);
                break;
            case 2:
            case 3: {
                auto* c = go->AddComponent<CapsuleCollider>();
                c->radius = random(0.2f, 1);
                // The height can come out below twice the radius, so capsules with no straight
                // part can be among the shapes.
                c->height = random(0.5f, 4);
                // Here i runs through 2, 3, 7, 8, 12, 13 and so on, so i % 3 gives 2, 0, 1, 2, 0,
                // 1 and each axis gets its turn.
                c->direction = i % 3;
                break;
            }
            default: {
                auto* m = go->AddComponent<MeshCollider>();
                m->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 1, 1}};
                m->triangles = {0, 1, 2};
            }
        }
    }
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Vector3 from(random(-12, 12), random(-4, 4), random(-12, 12));
        Vector3 dir = glm::normalize(Vector3(random(-1, 1), random(-0.3f, 0.3f), random(-1, 1)));
        RaycastHit hit;
        bool ours = Physics::Raycast(from, dir, hit, 60);
        // Both tests cover the same 60 units, so Bullet's hit fraction times 60 can be compared
        // with our distance.
        btVector3 a = ToBt(from), b = ToBt(from + dir * 60.0f);
        btCollisionWorld::ClosestRayResultCallback raw(a, b);
        PhysicsWorld::Get().bullet().rayTest(a, b, raw);
        ASSERT_EQ(ours, raw.hasHit()) << i;
        if (!ours) continue;
        ++hits;
        // Bullet's general ray test converges to within millimetres, and to centimetres on
        // grazing rays; ours is exact: its point lies on the surface of the collider it names.
        EXPECT_NEAR(hit.distance, raw.m_closestHitFraction * 60, 0.1f) << i;
        // Each object in this scene has a single collider, so the first one on the host is the one
        // Bullet hit.
        Collider* rawCollider = HostOf(raw.m_collisionObject)->colliders[0];
        // The two may name different colliders only where both surfaces are almost equally far
        // along the ray.
        if (rawCollider != hit.collider.get()) {
            EXPECT_LT(std::fabs(hit.distance - raw.m_closestHitFraction * 60), 0.1f) << i;
        }
        if (!dynamic_cast<MeshCollider*>(hit.collider.get())) {
            // A point 1 mm under the surface should be inside the shape, where ClosestPoint gives
            // back the point itself. If the normal pointed inward, the point would be 1 mm outside
            // and exceed the 1e-4 limit. A mesh here is a single triangle with no inside, so it is
            // left out.
            Vector3 under = hit.point - hit.normal * 1e-3f;
            EXPECT_LT(glm::length(hit.collider->ClosestPoint(under) - under), 1e-4f) << i;
        }
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
        // The first of all hits must be the one the single-hit query chose.
        auto all = Physics::RaycastAll(from, dir, 60);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all[0].collider, hit.collider);
        EXPECT_NEAR(all[0].distance, hit.distance, 1e-4f);
    }
    // Misses skip the checks above, so this makes sure that enough rays hit for the test to mean
    // something.
    EXPECT_GT(hits, 50);
}

// Sphere casts the same way: the sphere at the reported distance just touches the collider, a
// little before it does not, and where Bullet's sweep finds something we do not, nothing is
// really there.
TEST_F(PhysicsFixture, SphereCastsAgreeWithBulletOnEveryShape) {
    Uniform random{11};
    for (int i = 0; i < 30; ++i) {
        GameObject* go = Object("Shape", {random(-10, 10), random(-3, 3), random(-10, 10)});
        go->transform()->SetRotation(Euler(random(0, 360), random(0, 360), random(0, 360)));
        if (i % 3 == 0)
            go->AddComponent<BoxCollider>()->size = {random(0.2f, 3), random(0.2f, 2), 1};
        else if (i % 3 == 1)
            go->AddComponent<SphereCollider>()->radius = random(0.2f, 1.5f);
        else
            go->AddComponent<CapsuleCollider>()->height = random(1, 4);
    }
    const float radius = 0.3f;
    btSphereShape probe(radius);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        Vector3 from(random(-12, 12), random(-4, 4), random(-12, 12));
        Vector3 dir = glm::normalize(Vector3(random(-1, 1), random(-0.3f, 0.3f), random(-1, 1)));
        if (Physics::CheckSphere(from, radius)) continue;  // casts start clear of everything
        RaycastHit hit;
        bool ours = Physics::SphereCast(from, radius, dir, hit, 40);
        btVector3 a = ToBt(from), b = ToBt(from + dir * 40.0f);
        btCollisionWorld::ClosestConvexResultCallback raw(a, b);
        PhysicsWorld::Get().bullet().convexSweepTest(
            &probe, btTransform(btQuaternion::getIdentity(), a),
            btTransform(btQuaternion::getIdentity(), b), raw);
        if (!ours && raw.hasHit()) {
            // Bullet's sweep also reports near misses: the sphere must really pass clear.
            Collider* c = HostOf(raw.m_hitCollisionObject)->colliders[0];
            float nearest = 1e9f;
            // Samples the whole path, 4000 steps of 0.01 making up the 40 units. The closest
            // approach lies at most 0.005 from a sample, so the smallest distance found is too
            // large by no more than that.
            for (int k = 0; k <= 4000; ++k) {
                Vector3 p = from + dir * (float(k) * 0.01f);
                nearest = std::min(nearest, glm::length(c->ClosestPoint(p) - p));
            }
            EXPECT_GT(nearest, radius - 0.01f) << i;
        }
        if (!ours) continue;
        ++hits;
        // The limit is one-sided: our hit may come earlier than Bullet's, or where Bullet has
        // none, since the checks below prove it by geometry.
        if (raw.hasHit()) {
            EXPECT_LT(hit.distance, raw.m_closestHitFraction * 40 + 0.05f) << i;
        }
        Vector3 center = from + dir * hit.distance;
        EXPECT_NEAR(glm::length(hit.collider->ClosestPoint(center) - center), radius, 1e-3f) << i;
        // One centimetre earlier the sphere must still be clear, which shows that the distance is
        // the first touch and not some later one.
        Vector3 before = from + dir * (hit.distance - 0.01f);
        EXPECT_GT(glm::length(hit.collider->ClosestPoint(before) - before), radius) << i;
        // A point on the collider is its own closest point, so this puts the reported contact on
        // the collider and not on the sphere's far side.
        EXPECT_NEAR(glm::length(hit.point - hit.collider->ClosestPoint(hit.point)), 0, 1e-3f) << i;
    }
    EXPECT_GT(hits, 50);
}

TEST_F(PhysicsFixture, RaysStartingInsideAColliderPassThroughIt) {
    Box("Room", {0, 0, 0}, {4, 4, 4});
    Box("Far", {0, 0, 20}, {1, 1, 1});
    RaycastHit hit;
    // The room spans -2 to 2 around the start, and neither its inner face nor its exit counts as a
    // hit, so the ray goes on to the far box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Far");
    // Hits past the first ranges a cast looks at, and right at their ends.
    for (float z : {4.0f, 12.0f, 36.0f, 90.0f}) {
        // The box is 1 deep, so its near face is exactly at z. At y = 10 the casts pass clear
        // above the room.
        Box("Target", {0, 10, z + 0.5f}, {1, 1, 1});
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}, hit, 100));
        EXPECT_NEAR(hit.distance, z, 1e-3f);
        ASSERT_TRUE(Physics::SphereCast({0, 10, 0}, 0.2f, {0, 0, 1}, hit, 100));
        // The sphere's front touches first, so its centre stops a radius short: 3.8 for the face
        // at 4.
        EXPECT_NEAR(hit.distance, z - 0.2f, 1e-2f);
        // Without this the target at 4 would hide the one at 12 in the next round.
        Object::DestroyImmediate(hit.collider->gameObject());
    }
}

}  // namespace physics_test
