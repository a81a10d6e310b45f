/*
 * Feeds buttons, keys and axes through Input's setters, runs frames of a real engine and checks
 * what the getters then report. Setters only queue a change; the next frame latches it, so a test
 * sets, runs a frame and reads, in that order. Input's state is static, which is why the fixture
 * attaches it to a newly started engine for each test. The later tests cover axis smoothing,
 * refused input and the reset at the end of a run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/Frames.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Clears the log before each test, because LogSink is shared by the process and an old line could
// satisfy a Contains check.
struct InputFixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        engine.StartRun(1);
        // Input has to be attached to the running engine before frames can latch what the setters
        // feed.
        Input::Attach(engine);
    }
    void Frames(int n) { support::RunFrames(engine, n, kFrame); }
};

// One row: what the feeder sets between frames, in order, then what the next frame reads.
struct EdgeStep {
    // Applied in order before one frame; an empty list leaves the control as it was.
    std::vector<bool> sets;
    bool held, down, up;
};

// clang-format off
const EdgeStep kEdges[] = {
    {{true},        true,  true,  false},  // pressed this frame
    {{},            true,  false, false},
    {{true},        true,  false, false},  // held again: no new press
    {{false},       false, false, true},   // released this frame
    {{},            false, false, false},
    {{true},        true,  true,  false},
    {{false},       false, false, true},
    {{true, false}, true,  true,  false},  // a tap shorter than a frame is held for one
    {{},            false, false, true},
};
// clang-format on

TEST_F(InputFixture, ButtonsAndKeysLatchTheirEdgesWhenAFrameBegins) {
    // The rows form one continuous history, so each depends on those before it. In the tap row
    // {true, false} the frame reads held and down although the last value set was false; the next
    // row sets nothing and reads the release.
    for (size_t i = 0; i < std::size(kEdges); ++i) {
        const EdgeStep& s = kEdges[i];
        for (bool held : s.sets) {
            // Buttons and keys get the same feed and must show the same edges.
            Input::SetButton("Fire", held);
            Input::SetKey("N", held);
        }
        Frames(1);
        SCOPED_TRACE(testing::Message() << "step " << i);
        EXPECT_EQ(Input::GetButton("Fire"), s.held);
        EXPECT_EQ(Input::GetButtonDown("Fire"), s.down);
        EXPECT_EQ(Input::GetButtonUp("Fire"), s.up);
        EXPECT_EQ(Input::GetKey("N"), s.held);
        EXPECT_EQ(Input::GetKeyDown("N"), s.down);
        EXPECT_EQ(Input::GetKeyUp("N"), s.up);
    }
}

TEST_F(InputFixture, AChangeBetweenFramesWaitsForTheNextFrame) {
    Input::SetButton("Fire", true);
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    Frames(1);
    // Set after the frame has latched the press, so the press still reads as down until another
    // frame runs.
    Input::SetButton("Fire", false);
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
}

TEST_F(InputFixture, NamesNothingFedReadAsIdle) {
    Input::SetButton("Fire", true);
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_EQ(Input::GetAxis("Joystick Move Y"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Joystick Move Y"), 0.0f);
}

// Names are case sensitive and exact: N is known but n is not, F12 but not F13, F3 but not the
// padded F03.
TEST_F(InputFixture, KeyNames) {
    struct Case {
        const char* name;
        bool known;
    };
    const Case cases[] = {
        {"N", true},         {"Escape", true}, {"Space", true},    {"F3", true},     {"F12", true},
        {"LeftShift", true}, {"Alpha0", true}, {"Mouse0", true},   {"n", false},     {"F0", false},
        {"F13", false},      {"F03", false},   {"Alpha10", false}, {"Shift", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(Input::IsKeyName(c.name), c.known) << c.name;
}

TEST_F(InputFixture, AnUnknownKeyIsRefusedWithALogLine) {
    Input::SetKey("Shift", true);
    Frames(1);
    EXPECT_FALSE(Input::GetKey("Shift"));
    EXPECT_TRUE(LogSink::Get().Contains("no key named 'Shift'"));
}

TEST_F(InputFixture, SmoothedAxisMovesAtTheSensitivityAndSnapsOnReversal) {
    // The most a smoothed axis moves in one frame.
    const float step = Input::axisSensitivity * kFrame;
    Input::SetAxis("Horizontal", 1.0f);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), step, 1e-5);
    // Enough frames to arrive; the exact comparison shows that it stops at the target without
    // overshooting.
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    Input::SetAxis("Horizontal", 0.0f);  // eases back
    Frames(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 2 * step, 1e-5);

    Input::SetAxis("Horizontal", -1.0f);  // reversed: from 0, not from where it was
    Frames(1);
    // Without the snap to 0, the value would be 1 - 3 * step here, still positive.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -step, 1e-5);
}

// A paused game still has moving axes: ten frames at time scale 0 give ten full steps.
TEST_F(InputFixture, SmoothingCountsUnscaledTime) {
    Time::timeScale = 0;
    Input::SetAxis("Vertical", 1.0f);
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 10 * Input::axisSensitivity * kFrame, 1e-4);
}

// A is read after each frame and B only at the end. If reading advanced the smoothing, the two
// would drift apart, so they are compared exactly, across a reversal at the sixth frame.
TEST_F(InputFixture, SmoothedValueDoesNotDependOnBeingRead) {
    Input::SetAxis("A", 0.8f);
    Input::SetAxis("B", 0.8f);
    for (int i = 0; i < 12; ++i) {
        if (i == 5) {
            Input::SetAxis("A", -0.3f);
            Input::SetAxis("B", -0.3f);
        }
        Frames(1);
        (void)Input::GetAxis("A");
    }
    EXPECT_EQ(Input::GetAxis("A"), Input::GetAxis("B"));
}

// The refused NaN leaves the earlier 0.5 waiting, and the next frame latches that.
TEST_F(InputFixture, ANonFiniteAxisValueIsRefused) {
    Input::SetAxis("Horizontal", 0.5f);
    Input::SetAxis("Horizontal", std::nanf(""));
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_TRUE(LogSink::Get().Contains("axis 'Horizontal' refused"));
}

TEST_F(InputFixture, EndingTheRunForgetsEveryControl) {
    Input::SetButton("Fire", true);
    Input::SetAxis("Horizontal", 1.0f);
    Frames(1);
    engine.EndRun();
    // Read without another frame, so EndRun itself must have cleared the latched values.
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
