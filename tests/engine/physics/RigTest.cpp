#include "engine/physics/BodyRig.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

namespace {

std::string lastCollision;

// Writes down the other object's name of each contact its object's colliders begin.
struct Tally : Behaviour {
    ENGINE_TYPE(Tally);
    void OnCollisionEnter(const Collision& c) override { lastCollision = c.gameObject->name; }
};
void Tally::Describe(TypeInfo<Tally>&) {}

}  // namespace

// A held figure: a root with a BodyRig and three kinematic bones below it (a chest, a head on
// a ball joint, a leg), the main camera beside it.
struct RigTest : PhysicsFixture {
    GameObject* root = nullptr;
    GameObject* eye = nullptr;
    Rigidbody* chest = nullptr;
    Rigidbody* head = nullptr;
    Rigidbody* leg = nullptr;

    void SetUp() override {
        PhysicsFixture::SetUp();
        lastCollision.clear();
        Floor();
        eye = MainCamera({0, 2, -6});
        root = Object("Figure", {0, 0, 0});
        root->AddComponent<BodyRig>();
        chest = Bone(Box("Chest", {0, 1.3f, 0}, {0.4f, 0.6f, 0.25f}), 20);
        head = Bone(Ball("Head", {0, 1.8f, 0}, 0.15f), 4);
        leg = Bone(Box("Leg", {0, 0.5f, 0}, {0.2f, 0.9f, 0.2f}), 8);
        auto* neck = head->gameObject()->AddComponent<CharacterJoint>();
        neck->connectedBody = chest;
        neck->anchor = {0, -0.15f, 0};
        auto* hip = leg->gameObject()->AddComponent<CharacterJoint>();
        hip->connectedBody = chest;
        hip->anchor = {0, 0.4f, 0};
    }
    Rigidbody* Bone(Collider* c, float mass) {
        c->transform()->SetParent(root->transform());
        Rigidbody* rb = Body(c, mass);
        rb->SetIsKinematic(true);
        rb->SetUseGravity(true);
        return rb;
    }
    // What a ray straight down onto `bone`'s middle (or onto `at`) hits first, from 5 m above.
    static RaycastHit Down(const Rigidbody* bone, Vector3 at = {}) {
        RaycastHit hit;
        if (bone) at = bone->transform()->position();
        Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit, 10);
        return hit;
    }
    // The same along +z through `at`, from 5 m before it.
    static RaycastHit Across(const Vector3& at) {
        RaycastHit hit;
        Physics::Raycast(at - Vector3(0, 0, 5), {0, 0, 1}, hit, 10);
        return hit;
    }
    void ExpectEachBoneAnswersForItself(const char* when) {
        const RaycastHit hits[] = {Down(head), Across(chest->transform()->position()),
                                   Across(leg->transform()->position())};
        const Rigidbody* bones[] = {head, chest, leg};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(hits[i].rigidbody.get(), bones[i])
                << bones[i]->gameObject()->name << ", " << when;
            EXPECT_EQ(hits[i].collider.get(), bones[i]->GetComponent<Collider>())
                << bones[i]->gameObject()->name << ", " << when;
        }
        auto found = Physics::OverlapSphere(leg->transform()->position(), 0.05f);
        EXPECT_EQ(found, std::vector<Collider*>{leg->GetComponent<Collider>()}) << when;
    }
};

// Queries find each held bone as itself, where the figure and its animation put it, near the
// camera (at once) and far from it (within four steps), and nothing where it was.
TEST_F(RigTest, QueriesFindEachHeldBoneWhereItIsAsItsOwnBody) {
    Steps(2);
    ExpectEachBoneAnswersForItself("standing");
    const struct {
        float cameraX;
        int steps;
    } cases[] = {{0, 1}, {200, 4}, {0, 1}};
    float x = 0;
    for (const auto& c : cases) {
        eye->transform()->SetPosition({c.cameraX, 2, -6});
        Steps(8);
        const Vector3 headWas = head->transform()->position();
        x += 3;
        root->transform()->SetPosition({x, 0, 0});
        leg->transform()->SetLocalRotation(glm::angleAxis(glm::radians(40.0f), Vec3::right));
        Steps(c.steps);
        ExpectEachBoneAnswersForItself(c.cameraX > 0 ? "walked, far" : "walked, near");
        EXPECT_EQ(Across(headWas).collider.get(), nullptr) << "camera at x " << c.cameraX;
        leg->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
}

// A bone let go alone while the others are held falls free of their joints (BodyRig.h), and
// hangs by its joint again once the bone it is joined to is out of the rig.
TEST_F(RigTest, ABoneLetGoAloneHangsByItsJointOnlyOutOfTheRig) {
    root->transform()->SetPosition({0, 1, 0});  // the leg a metre above the floor
    Steps(5);
    leg->SetIsKinematic(false);
    Steps(60);
    auto hipGap = [&] {  // the joint's anchor as each bone carries it
        const Vector3 onLeg = leg->transform()->TransformPoint({0, 0.4f, 0});
        const Vector3 onChest = chest->transform()->TransformPoint({0, -0.4f, 0});
        return glm::length(onLeg - onChest);
    };
    EXPECT_GT(hipGap(), 0.5f);  // down on the floor
    auto* rider = chest->gameObject()->AddComponent<SphereCollider>();
    rider->isTrigger = true;
    Steps(120);
    EXPECT_LT(hipGap(), 0.05f);
}

// A held bone's collider edited (the head grown to twice its size) is found as edited within
// four steps.
TEST_F(RigTest, AHeldBonesEditedColliderCountsWithinFourSteps) {
    Steps(10);
    const Vector3 beside = head->transform()->position() + Vector3(0.25f, 0, 0);
    EXPECT_EQ(Across(beside).collider.get(), nullptr);
    head->GetComponent<SphereCollider>()->radius = 0.3f;
    Steps(4);
    EXPECT_EQ(Across(beside).rigidbody.get(), head);
}

// A held bone put at a non-finite pose is refused (said once) and stays where it was until a
// good pose comes; a held bone given a trigger becomes a body of its own, with its trigger.
TEST_F(RigTest, AHeldBonesBadPoseIsRefusedAndARiderTakesItOutOfTheRig) {
    Steps(2);
    const Vector3 at = head->transform()->position();
    for (int i = 0; i < 3; ++i) {
        head->transform()->SetPosition({NAN, 1.8f, 0});
        Steps(1);
    }
    EXPECT_EQ(LogSink::Get().Count("Rigidbody on 'Head': non-finite position or rotation refused"),
              1);
    EXPECT_EQ(Down(nullptr, at).rigidbody.get(), head);
    head->transform()->SetPosition(at + Vector3(0, 0, 1));
    Steps(1);
    ExpectEachBoneAnswersForItself("after the refusal");

    GameObject* sensor = Object("Sensor", head->transform()->position());
    sensor->transform()->SetParent(head->transform());
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.05f;  // inside the head
    root->transform()->Translate({1, 0, 0}, Space::World);
    Steps(2);
    ExpectEachBoneAnswersForItself("with a rider");
    auto found = Physics::OverlapSphere(head->transform()->position(), 0.05f, ~0,
                                        QueryTriggerInteraction::Collide);
    EXPECT_EQ(found.size(), 2u);
}

// What a held figure walks into is pushed on by the root's speed, and its contact names the
// bone's own collider; what falls on a held bone lands on it.
TEST_F(RigTest, AHeldFigurePushesWhatItWalksIntoAndHoldsWhatFallsOnIt) {
    Rigidbody* crate = Body(Box("Crate", {0.6f, 0.3f, 0}, {0.4f, 0.6f, 0.4f}), 2);
    leg->gameObject()->AddComponent<Tally>();
    Steps(30);
    for (int i = 1; i <= 60; ++i) {  // 2 m/s along +x for a second
        root->transform()->SetPosition({i * 2.0f / 60, 0, 0});
        Steps(1);
    }
    EXPECT_GT(crate->transform()->position().x, 2.2f);
    EXPECT_EQ(lastCollision, "Crate");
    Rigidbody* ball = Body(Ball("Ball", head->transform()->position() + Vector3(0, 1, 0), 0.1f));
    Steps(120);
    EXPECT_NEAR(ball->transform()->position().y, 2.05f, 0.05f);  // on the head
}

// Let go, the bones leave the rig and fall as one ragdoll, held by their joints; held again
// and stood up, they answer as before. A bone that loses its collider, or goes, leaves it.
TEST_F(RigTest, BonesLetGoFallTogetherAndComeBackWhenHeld) {
    Steps(5);
    for (Rigidbody* rb : {chest, head, leg}) rb->SetIsKinematic(false);
    Steps(150);
    EXPECT_LT(chest->transform()->position().y, 0.6f);  // down on the floor
    const Vector3 neckOnHead = head->transform()->TransformPoint({0, -0.15f, 0});
    const Vector3 neckOnChest = chest->transform()->TransformPoint({0, 0.3f, 0});
    EXPECT_LT(glm::length(neckOnHead - neckOnChest), 0.05f);
    for (Rigidbody* rb : {chest, head, leg}) rb->SetIsKinematic(true);
    const struct {
        Rigidbody* bone;
        Vector3 at;
    } poses[] = {{chest, {0, 1.3f, 0}}, {head, {0, 1.8f, 0}}, {leg, {0, 0.5f, 0}}};
    for (const auto& p : poses) {
        p.bone->transform()->SetLocalPosition(p.at);
        p.bone->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
    Steps(2);
    ExpectEachBoneAnswersForItself("held again");

    Object::Destroy(head->GetComponent<Collider>());
    Object::Destroy(leg->gameObject());
    Steps(2);
    EXPECT_EQ(Down(head).rigidbody.get(), chest);  // through where the head was
    EXPECT_EQ(Across({0, 0.5f, 0}).collider.get(), nullptr);
    EXPECT_EQ(Across(chest->transform()->position()).rigidbody.get(), chest);
}

}  // namespace physics_test
