// Soldier poses: the controller's AnimState picks the gait, limbs swing against each other,
// and an attack brings the arms up and forward.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Pose.h"

using namespace engine;
using namespace engine::gl;

namespace {

Vector3 Move(const glm::mat4& m, Vector3 p) {
    return Vector3(m * glm::vec4(p, 1));
}

PoseState At(Gait g, float time) {
    PoseState s;
    s.gait = g;
    s.time = time;
    return s;
}

}  // namespace

TEST(PoseTest, AnimStatePicksTheGaitAndPartNamesTheirRole) {
    LogSink::Get().SetEcho(false);
    Animator a;
    const std::pair<int, Gait> states[] = {
        {0, Gait::Idle}, {1, Gait::Walk}, {2, Gait::Run}, {3, Gait::Attack}, {7, Gait::Idle}};
    for (auto [value, gait] : states) {
        a.SetInteger("AnimState", value);
        EXPECT_EQ(GaitOf(a), gait) << value;
    }
    EXPECT_EQ(RoleOf("LeftLeg"), PartRole::Leg);
    EXPECT_EQ(RoleOf("thigh_r"), PartRole::Leg);
    EXPECT_EQ(RoleOf("RightArm"), PartRole::Arm);
    EXPECT_EQ(RoleOf("Gun"), PartRole::Gun);
    EXPECT_EQ(RoleOf("Helmet"), PartRole::Body);
}

TEST(PoseTest, LegsSwingInOppositePhaseAndRunningLeansFurther) {
    // A quarter stride into the walk: one foot forward, the other back.
    const float quarter = 0.25f / 0.9f;
    const Vector3 leftHip(-0.15f, 0.9f, 0), rightHip(0.15f, 0.9f, 0);
    Vector3 leftFoot =
        Move(PoseOffset(At(Gait::Walk, quarter), PartRole::Leg, leftHip), {-0.15f, 0, 0});
    Vector3 rightFoot =
        Move(PoseOffset(At(Gait::Walk, quarter), PartRole::Leg, rightHip), {0.15f, 0, 0});
    EXPECT_GT(std::fabs(leftFoot.z), 0.2f);
    EXPECT_LT(leftFoot.z * rightFoot.z, 0) << "one foot forward, the other back";
    // The hips stay where they are: a leg swings about its own top.
    EXPECT_LT(
        glm::length(Move(PoseOffset(At(Gait::Walk, quarter), PartRole::Leg, leftHip), leftHip) -
                    leftHip),
        1e-5f);

    const Vector3 head(0, 1.65f, 0);
    auto lean = [&](Gait g) { return Move(PoseOffset(At(g, 0), PartRole::Body, head), head).z; };
    EXPECT_NEAR(lean(Gait::Idle), 0, 1e-4f);
    EXPECT_GT(lean(Gait::Walk), 0);
    EXPECT_GT(lean(Gait::Run), lean(Gait::Walk) + 0.1f);
}

TEST(PoseTest, AttackRaisesTheArmsToAim) {
    const Vector3 shoulder(0.25f, 1.45f, 0), hand(0.25f, 0.9f, 0);
    Vector3 idle = Move(PoseOffset(At(Gait::Idle, 0), PartRole::Arm, shoulder), hand);
    Vector3 aiming = Move(PoseOffset(At(Gait::Attack, 0), PartRole::Arm, shoulder), hand);
    EXPECT_NEAR(idle.z, 0, 0.01f);
    EXPECT_GT(aiming.z, 0.45f);
    EXPECT_GT(aiming.y, idle.y + 0.3f);
}
