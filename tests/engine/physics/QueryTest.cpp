#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/physics/MeshCollider.h"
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
        if (found && *c.expect) {
            EXPECT_EQ(hit.collider->gameObject()->name, c.expect) << c.what;
        }
    }
}

TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndBody) {
    Rigidbody* rb = Body(ball);
    rb->useGravity = false;
    RaycastHit hit;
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
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone", "Wall", "Ball", "Far"}));
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                               [](auto& a, auto& b) { return a.distance < b.distance; }));
}

TEST_F(QueryTest, SphereAndCapsuleCastsHitWhatARayMisses) {
    // The ball at z = 8 is 0.5 wide; a ray 0.8 to the side misses it, a fat cast does not.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 6}, {0, 0, 1}, hit, 10, 1 << 13));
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
    EXPECT_TRUE(Physics::CheckCapsule({0, 2.4f, 3}, {0, 2.4f, 7}, 0.5f));    // lying across
    EXPECT_FALSE(Physics::CheckCapsule({0, 2.6f, 3}, {0, 2.6f, 7}, 0.5f));   // above the top
    EXPECT_FALSE(Physics::CheckCapsule({0, -1, 4.3f}, {0, 1, 4.3f}, 0.5f, 1 << 13));
}

TEST_F(QueryTest, MeshCollidersAnswerCastsAndOverlaps) {
    auto* mesh = Object("Ramp", {10, 0, 0})->AddComponent<MeshCollider>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({10, 0.4f, 0}, 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({10, 0.6f, 0}, 0.5f).empty());
    EXPECT_TRUE(Physics::CheckCapsule({10, 0.3f, 0}, {10, 2, 0}, 0.4f));
    EXPECT_FALSE(Physics::CheckCapsule({10, 0.5f, 0}, {10, 2, 0}, 0.4f));
}

TEST_F(QueryTest, ACameraRayThroughTheScreenCentreHitsWhatItLooksAt) {
    auto* cam = Object("Camera", {0, 0, -2})->AddComponent<Camera>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.5f, 0}), hit, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), wall);
}

TEST_F(QueryTest, CollidersOnChildrenOfABodyAreHitOneByOne) {
    Rigidbody* rb = Body(ball);
    rb->isKinematic = true;
    GameObject* arm = Object("Arm", {0, 3, 8}, 13);
    arm->transform()->SetParent(ball->transform());
    arm->AddComponent<BoxCollider>()->size = {1, 1, 1};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, hit, 100, 1 << 13));
    EXPECT_EQ(hit.collider->gameObject(), arm);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
    ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit, 100, 1 << 13));
    EXPECT_EQ(hit.collider.get(), ball);
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersAreNotHit) {
    RaycastHit hit;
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
