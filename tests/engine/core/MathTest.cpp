// Rotations as game code writes them: Euler angles in degrees (Z, then X, then Y), read back in
// [0, 360), and LookRotation turning +Z towards a direction with +Y kept up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "tests/engine/core/CoreTest.h"

using namespace engine;

namespace {

// Compares each component on its own, since results that went through sines and square roots are
// rarely exact.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -30 stays -30 and needs the
// added turn to become 330.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Fixes the signs: positive pitch looks down, positive yaw turns right, and positive roll lifts
// the right side. In the combined case, pitch 45 takes forward to (0, -0.71, 0.71) and yaw 90 then
// swings it to (0.71, -0.71, 0); the other order would give a different vector.
TEST(Math, EulerFollowsTheGameEngineAxes) {
    ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // Roll first, then pitch, then yaw: yawing a pitched view keeps it pitched.
    ExpectNear(Euler(45, 90, 0) * Vec3::forward, Vector3(std::sqrt(0.5f), -std::sqrt(0.5f), 0.0f));
}

struct EulerCase {
    const char* name;
    Vector3 degrees;
    bool gimbal;  // at ±90° pitch only the rotation, not the angles, comes back
};

class MathEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(MathEuler, RoundTripsThroughTheQuaternion) {
    const EulerCase& c = GetParam();
    Quaternion q = Euler(c.degrees);
    Vector3 back = EulerAngles(q);
    for (float a : {back.x, back.y, back.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    // Compares rotations rather than angles, so it holds for the gimbal cases as well, where
    // several triples describe the same turn.
    EXPECT_LT(Angle(Euler(back), q), 0.01f);
    // At 90° of pitch, yaw and roll turn about the same line, so only their combination is fixed
    // and the separate angles cannot be expected back.
    if (!c.gimbal) {
        Vector3 want{Wrap(c.degrees.x), Wrap(c.degrees.y), Wrap(c.degrees.z)};
        ExpectNear(back, want, 1e-2f);
    }
}

// The triples (x, y, z) and (180 - x, y + 180, z + 180) are the same rotation. The rows not marked
// gimbal keep pitch within 90° of level, 350 counting as -10, and expect that triple back, so a
// new row with a pitch of 100 would not fit the angle check.
const EulerCase kEulerCases[] = {
    {"Identity", {0, 0, 0}, false},       {"Pitch", {30, 0, 0}, false},
    {"Yaw", {0, 45, 0}, false},           {"Roll", {0, 0, 60}, false},
    {"AllThree", {10, 20, 30}, false},    {"LargeAngles", {350, 270, 5}, false},
    {"Negative", {-30, -45, -60}, false}, {"NearlyStraightUp", {89, 10, 20}, false},
    {"StraightDown", {90, 30, 0}, true},  {"StraightUp", {-90, 30, 45}, true},
};
INSTANTIATE_TEST_SUITE_P(Core, MathEuler, ::testing::ValuesIn(kEulerCases), coretest::CaseName());

struct LookCase {
    const char* name;
    Vector3 forward;
};

class MathLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(MathLook, TurnsForwardOntoTheDirectionAndKeepsUpUp) {
    Vector3 dir = GetParam().forward;
    Quaternion q = LookRotation(dir);
    // The direction may have any length, such as the 50 of "Long", while a rotated unit vector
    // keeps length 1, so the expected value is normalized.
    ExpectNear(q * Vec3::forward, glm::normalize(dir));
    Vector3 up = q * Vec3::up;
    EXPECT_NEAR(glm::dot(up, q * Vec3::forward), 0.0f, 1e-5f);
    // Close to vertical no up direction is the natural one, so only the checks above apply there.
    // "Downhill" has a normalized y of about -0.45 and is still checked for being upright with a
    // level right axis.
    if (std::fabs(glm::normalize(dir).y) < 0.99f) {
        EXPECT_GT(up.y, 0.0f);
        EXPECT_NEAR(glm::dot(q * Vec3::right, Vec3::up), 0.0f, 1e-5f) << "no roll";
    }
}

const LookCase kLookCases[] = {
    {"Forward", {0, 0, 1}},    {"Right", {1, 0, 0}},         {"Back", {0, 0, -1}},
    {"Diagonal", {1, 0, 1}},   {"Downhill", {0, -1, 2}},     {"Long", {0, 0, 50}},
    {"StraightUp", {0, 1, 0}}, {"StraightDown", {0, -3, 0}},
};
INSTANTIATE_TEST_SUITE_P(Core, MathLook, ::testing::ValuesIn(kLookCases), coretest::CaseName());

TEST(Math, LookRotationAgreesWithEuler) {
    EXPECT_LT(Angle(LookRotation({1, 0, 0}), Euler(0, 90, 0)), 0.01f);
    EXPECT_LT(Angle(LookRotation({0, 0, -1}), Euler(0, 180, 0)), 0.01f);
    // Looking down and forward in equal parts is a pitch of +45, the same sign as in the axis
    // test.
    EXPECT_LT(Angle(LookRotation({0, -1, 1}), Euler(45, 0, 0)), 0.01f);
}

TEST(Math, LookRotationOfNothingIsNoRotation) {
    // A zero vector has no direction to normalize; the result must be the identity, written here
    // with w first, and not a quaternion full of NaN.
    EXPECT_LT(Angle(LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0)), 1e-4f);
}

}  // namespace
