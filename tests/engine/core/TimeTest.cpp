// Game time as game code reads it: scaled and unscaled steps, the cap on one frame's step,
// fixed steps and their bounded catch-up, and the smoothed frame time.
#include <cmath>
#include <limits>

#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// Counts fixed steps and checks the clock from inside them. sawFixedDelta is combined with its old
// value, so a single bad step keeps it false.
struct Physics : Behaviour {
    ENGINE_TYPE(Physics);
    int steps = 0;
    bool sawFixedDelta = true;
    void FixedUpdate() override {
        ++steps;
        sawFixedDelta =
            sawFixedDelta && Time::inFixedTimeStep && Time::deltaTime == Time::fixedDeltaTime;
    }
};
void Physics::Describe(TypeInfo<Physics>&) {}

class TimeTest : public EngineTest {
protected:
    // A started FixedUpdate counter; the zero-length frame runs its Start and no step.
    Physics* StartedPhysics() {
        Physics* p = GameObject::Create("physics")->AddComponent<Physics>();
        Frames(1, 0.0f);
        return p;
    }
};

// One row: the length, scale and number of frames to run, then the clock values expected after the
// last of them.
struct ClockCase {
    const char* name;
    float frame, scale;
    int frames;
    float time, deltaTime, unscaledTime, unscaledDeltaTime;
};

class TimeClock : public TimeTest, public ::testing::WithParamInterface<ClockCase> {};

// Sets the scale before the first frame, so the whole run uses it. The frame count must match even
// when the frames add no time.
TEST_P(TimeClock, AdvancesBy) {
    const ClockCase& c = GetParam();
    Time::timeScale = c.scale;
    Frames(c.frames, c.frame);
    EXPECT_FLOAT_EQ(Time::time, c.time);
    EXPECT_FLOAT_EQ(Time::deltaTime, c.deltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledTime, c.unscaledTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, c.unscaledDeltaTime);
    EXPECT_EQ(Time::frameCount, c.frames);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The cap applies to the scaled clock only: a 1 s frame moves time by 1/3 s but unscaledTime by 1
// s. At half speed the cap comes first, giving 1/3 * 0.5 = 1/6; scaling first would give 0.5,
// capped to 1/3.
const ClockCase kClockCases[] = {
    {"Normal", kFrame, 1, 64, 1, kFrame, 1, kFrame},
    {"HalfSpeed", kFrame, 0.5f, 64, 0.5f, kFrame / 2, 1, kFrame},
    {"Paused", kFrame, 0, 64, 0, 0, 1, kFrame},
    {"LongFrameIsCapped", 1, 1, 1, 1.0f / 3, 1.0f / 3, 1, 1},
    {"LongFrameIsCappedBeforeScaling", 1, 0.5f, 1, 1.0f / 6, 1.0f / 6, 1, 1},
    {"NegativeFrameCountsAsNone", -1, 1, 3, 0, 0, 0, 0},
    {"NaNFrameCountsAsNone", kNaN, 1, 3, 0, 0, 0, 0},
    {"NaNTimeScaleCountsAsPaused", kFrame, kNaN, 64, 0, 0, 1, kFrame},
};
INSTANTIATE_TEST_SUITE_P(Core, TimeClock, ::testing::ValuesIn(kClockCases), CaseName());

TEST_F(TimeTest, MaximumDeltaTimeIsTheGamesToSet) {
    Time::maximumDeltaTime = 0.1f;
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.5f);
}

// Sixty frames of 1/60 s make 1 s, which holds 50 steps of 0.02 s. A frame is shorter than a step,
// so some frames run none and none may run two.
TEST_F(TimeTest, FiftyFixedStepsASecondAtSixtyFrames) {
    Physics* p = StartedPhysics();
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        int before = p->steps;
        Frames(1, 1.0f / 60);
        most = std::max(most, p->steps - before);
    }
    EXPECT_EQ(p->steps, 50);
    EXPECT_EQ(most, 1);
    EXPECT_TRUE(p->sawFixedDelta);
    EXPECT_FALSE(Time::inFixedTimeStep);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 60) << "the frame's delta comes back after the steps";
}

// 120 frames of 1/60 s are 2 s of real time, or 1 s at half speed, hence 50 steps again.
TEST_F(TimeTest, FixedStepsFollowTheTimeScale) {
    Physics* p = StartedPhysics();
    Time::timeScale = 0.5f;
    Frames(120, 1.0f / 60);
    EXPECT_EQ(p->steps, 50);
}

// Uncapped, 5 s would hold 250 steps of 0.02 s. The excess is dropped, so the next short frame is
// back to one step at most.
TEST_F(TimeTest, ALongFrameCatchesUpABoundedNumberOfSteps) {
    Physics* p = StartedPhysics();
    Frames(1, 5.0f);
    EXPECT_EQ(p->steps, engine.maxFixedStepsPerFrame);
    int before = p->steps;
    Frames(1, 1.0f / 60);
    EXPECT_LE(p->steps - before, 1) << "the dropped time must not spill into later frames";
}

// Thirty equal frames settle the average first. One slower frame then moves it only part of the
// way, and sixty bring it to the new length.
TEST_F(TimeTest, SmoothDeltaTimeFollowsAChangeOfFrameRateGradually) {
    Frames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime, 1.0f / 60);
    Frames(1, 1.0f / 30);
    EXPECT_GT(Time::smoothDeltaTime, 1.0f / 60);
    EXPECT_LT(Time::smoothDeltaTime, 1.0f / 30);
    Frames(60, 1.0f / 30);
    EXPECT_NEAR(Time::smoothDeltaTime, 1.0f / 30, 1e-5);
}

}  // namespace
