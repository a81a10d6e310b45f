#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

// A three-bone ragdoll: a chest, a head on a ball joint and an arm on a hinge, kinematic while
// alive and handed to gravity when it dies.
struct JointTest : PhysicsFixture {
    Rigidbody* chest = nullptr;
    Rigidbody* head = nullptr;
    Rigidbody* arm = nullptr;

    void SetUp() override {
        PhysicsFixture::SetUp();
        Floor();
        chest = Body(Box("Chest", {0, 1.3f, 0}, {0.4f, 0.6f, 0.25f}), 20);
        head = Body(Ball("Head", {0, 1.8f, 0}, 0.15f), 4);
        arm = Body(Box("Arm", {0.45f, 1.4f, 0}, {0.5f, 0.12f, 0.12f}), 3);
        auto* neck = head->gameObject()->AddComponent<CharacterJoint>();
        neck->connectedBody = chest;
        neck->anchor = {0, -0.15f, 0};
        neck->axis = {0, 1, 0};
        neck->secondaryAxis = {1, 0, 0};
        auto* shoulder = arm->gameObject()->AddComponent<HingeJoint>();
        shoulder->connectedBody = chest;
        shoulder->anchor = {-0.25f, 0, 0};
        shoulder->axis = {0, 0, 1};
        shoulder->useLimits = true;
        shoulder->minAngle = -80;
        shoulder->maxAngle = 80;
        for (Rigidbody* rb : {chest, head, arm}) rb->SetIsKinematic(true);
    }
    // Where the bones' anchors are in the world: the joints hold them together.
    float NeckGap() const {
        Vector3 onHead = head->transform()->TransformPoint({0, -0.15f, 0});
        Vector3 onChest = chest->transform()->TransformPoint({0, 0.35f, 0});
        return glm::length(onHead - onChest);
    }
    float ShoulderGap() const {
        Vector3 onArm = arm->transform()->TransformPoint({-0.25f, 0, 0});
        Vector3 onChest = chest->transform()->TransformPoint({0.2f, 0.1f, 0});
        return glm::length(onArm - onChest);
    }
};

TEST_F(JointTest, AKinematicRagdollHoldsStillThenFallsInOnePiece) {
    Steps(25);
    EXPECT_FLOAT_EQ(chest->transform()->position().y, 1.3f);
    for (Rigidbody* rb : {chest, head, arm}) rb->SetIsKinematic(false);
    head->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Steps(150);
    EXPECT_LT(chest->transform()->position().y, 0.6f);  // on the floor
    EXPECT_LT(NeckGap(), 0.05f);
    EXPECT_LT(ShoulderGap(), 0.05f);
}

// A joint counts as soon as either of its bones is dynamic: the arm alone let go hangs from
// the held chest by its shoulder; held again, it stays where it is put, and the whole ragdoll
// let go later still falls in one piece.
TEST_F(JointTest, AJointHoldsWhileEitherOfItsBonesIsDynamic) {
    Steps(25);
    arm->SetIsKinematic(false);
    Steps(100);
    EXPECT_FLOAT_EQ(chest->transform()->position().y, 1.3f);
    EXPECT_LT(ShoulderGap(), 0.05f);
    EXPECT_LT(arm->transform()->position().y, 1.35f);  // swung down from the shoulder
    arm->SetIsKinematic(true);
    arm->transform()->SetPosition({3, 1.4f, 0});
    Steps(10);
    EXPECT_NEAR(arm->transform()->position().x, 3, 1e-4f);
    arm->transform()->SetPosition({0.45f, 1.4f, 0});
    arm->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    Steps(1);
    for (Rigidbody* rb : {chest, head, arm}) rb->SetIsKinematic(false);
    Steps(150);
    EXPECT_LT(chest->transform()->position().y, 0.6f);
    EXPECT_LT(NeckGap(), 0.05f);
    EXPECT_LT(ShoulderGap(), 0.05f);
}

TEST_F(JointTest, AFixedJointWithoutABodyHoldsToTheWorld) {
    // Hangs clear of the ragdoll; unheld, it would reach the floor within the second.
    Rigidbody* lamp = Body(Ball("Lamp", {5, 3, 0}, 0.2f));
    lamp->gameObject()->AddComponent<FixedJoint>();
    Steps(50);
    EXPECT_NEAR(lamp->transform()->position().y, 3, 0.01f);
}

TEST_F(JointTest, RemovingABoneDropsItsJointAndTheRestGoesOn) {
    for (Rigidbody* rb : {chest, head, arm}) rb->SetIsKinematic(false);
    Steps(10);
    Object::DestroyImmediate(arm->gameObject());
    Steps(100);
    EXPECT_LT(NeckGap(), 0.05f);
    EXPECT_TRUE(IsFinite(chest->transform()->position()));
}

}  // namespace physics_test
