// The input mapping: the sticks' dead zone, digital movement, the trigger that the centre ray
// releases, auto-fire, the D-pad latches, restarts and the slow-motion action.
#include "tests/support/PlayerRig.h"

using namespace rig;

namespace {

// Each test sets raw buttons and axes, steps frames and reads the fields that the input component
// derives from them, or the effect on vitals and walker. Axis values are smoothed on the way, so
// stick tests wait a second before reading and the D-pad test raises the sensitivity instead. What
// the centre ray meets also matters to the trigger, so some tests place a tagged block there and
// change or remove it.
class InputControlTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        MakePlayer();
    }
    // A collider 5 units in front of the camera, square across the centre ray.
    GameObject* Target(const char* tag) {
        // The tag decides whether the block counts as an enemy; null makes a plain wall. The frame
        // that follows lets the ray meet the block, so callers can check the trigger at once.
        GameObject* go = Block("Target", {0, 1.89f, 5}, {2, 2, 0.2f}, tag);
        Run(1);
        return go;
    }
};

struct StickCase {
    float x, y;
    float moveX, moveY;
};

TEST_F(InputControlTest, DeadZoneStretchesTheRestOfTheStick) {
    // The dead zone works on the stick's length, not on each axis. In the last row the length is
    // 1, and (1 - 0.2) / 0.8 is 1, so the direction stays 0.6, 0.8; taken per axis it would become
    // 0.5, 0.75.
    const StickCase cases[] = {
        {0, 0.19f, 0, 0},          // inside the dead zone: nothing
        {0, 0.6f, 0, 0.5f},        // (0.6 - 0.2) / 0.8
        {0, 1, 0, 1},              // full deflection
        {-0.6f, 0, -0.5f, 0},      // the same on the other axis
        {0.6f, 0.8f, 0.6f, 0.8f},  // length 1: full speed along the stick's direction
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Input::SetAxis("Joystick Move X", c.x);
        Input::SetAxis("Joystick Move Y", c.y);
        Seconds(1);  // the layer's smoothing settles
        EXPECT_NEAR(input->moveX, c.moveX, 1e-4f);
        EXPECT_NEAR(input->moveY, c.moveY, 1e-4f);
    }
}

TEST_F(InputControlTest, DigitalButtonsCancelAndAddToTheStick) {
    struct Case {
        std::vector<const char*> held;
        float stickY;
        float moveX, moveY;
    };
    const Case cases[] = {
        {{"Left", "Right"}, 0, 0, 0},   {{"Left"}, 0, -1, 0},
        {{"Forward", "Back"}, 0, 0, 0}, {{"Back"}, 0.6f, 0, -0.5f},  // -1 + 0.5
        {{"Forward"}, 1, 0, 1},                                      // clamped
    };
    for (const Case& c : cases) {
        // Releases what the previous case held before pressing this one's buttons.
        for (const char* b : {"Left", "Right", "Forward", "Back"}) Input::SetButton(b, false);
        for (const char* b : c.held) Input::SetButton(b, true);
        Input::SetAxis("Joystick Move Y", c.stickY);
        Seconds(1);
        // The X stick is never moved here, so the value comes from the buttons alone and can be
        // compared exactly.
        EXPECT_EQ(input->moveX, c.moveX);
        EXPECT_NEAR(input->moveY, c.moveY, 1e-4f);
    }
}

// The order matters: the release over the enemy sets up a trigger that is held without its button,
// and the steps after it change only what the ray meets.
TEST_F(InputControlTest, TheTriggerStaysHeldUntilTheCentreRayMeetsSomethingElse) {
    GameObject* enemy = Target("Flesh");
    Hold("Fire", 0.2f);
    Seconds(0.5f);
    EXPECT_TRUE(input->fireHold) << "released over an enemy: still held";
    enemy->SetActive(false);
    Seconds(0.2f);
    EXPECT_TRUE(input->fireHold) << "the ray meets nothing: still held";
    Target(nullptr);
    EXPECT_FALSE(input->fireHold) << "a wall lets it go";
    // The wall is still in front. The press flag lasts one frame, while the hold goes on as long
    // as the button is down.
    Input::SetButton("Fire", true);
    Run(1);
    EXPECT_TRUE(input->fireHold) << "holding Fire beats the wall";
    EXPECT_TRUE(input->firePress);
    Run(1);
    EXPECT_FALSE(input->firePress);
}

TEST_F(InputControlTest, AutofireHoldsTheTriggerOnEnemiesOnly) {
    GameObject* hitbox = Target("HitBox");
    EXPECT_FALSE(input->fireHold);
    // Auto-fire starts switched off, so the enemy in view did nothing until this call turned it
    // on.
    input->Autofirecheck();
    Run(1);
    EXPECT_TRUE(input->fireHold);
    // The same collider stays in place and only its tag changes, so the tag is read again each
    // frame and the trigger is let go.
    hitbox->tag = "Untagged";
    Run(1);
    EXPECT_FALSE(input->fireHold);
}

TEST_F(InputControlTest, AutofireToggleSwapsItsButtons) {
    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    GameObject* fire1 = GameObject::Create("Fire1");
    GameObject* fire2 = GameObject::Create("Fire2");
    input->OnBtn = on;
    input->OffBtn = off;
    input->Firebtn1 = fire1;
    input->Firebtn2 = fire2;
    // The first call switches auto-fire on, which leaves only the off button showing; the second
    // restores the on button and both fire buttons.
    for (bool autofire : {true, false}) {
        input->Autofirecheck();
        EXPECT_EQ(input->Autofire, autofire);
        EXPECT_EQ(off->activeSelf(), autofire);
        for (GameObject* manual : {on, fire1, fire2}) EXPECT_EQ(manual->activeSelf(), !autofire);
    }
}

TEST_F(InputControlTest, DpadPressesLastOneFramePerPush) {
    Input::axisSensitivity = 1000;  // a pad's buttons are digital
    Input::SetAxis("Xbox Dpad X", 1);
    Run(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadRightPress);
    Run(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_FALSE(input->xboxDpadRightPress);
    // Goes straight from right to left without passing through rest: the right hold has to clear
    // and the left press has to fire in the same frame.
    Input::SetAxis("Xbox Dpad X", -1);
    Run(1);
    EXPECT_FALSE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadLeftHold);
    EXPECT_TRUE(input->xboxDpadLeftPress);
    Input::SetAxis("Xbox Dpad X", 0);
    Run(1);
    EXPECT_FALSE(input->xboxDpadLeftHold);
    Input::SetAxis("Xbox Dpad X", -1);
    Run(1);
    EXPECT_TRUE(input->xboxDpadLeftPress) << "a new push presses again";
    // The sensitivity is shared by all tests. The checks above do not stop the test when they
    // fail, so this line is still reached.
    Input::axisSensitivity = 3;
}

TEST_F(InputControlTest, ARestartReleasesTheTriggerAndFreezesTheRest) {
    Input::SetButton("Fire", true);
    Input::SetButton("Crouch", true);
    Run(1);
    ASSERT_TRUE(input->fireHold);
    vitals->restarting = true;
    // Fire stays down and Crouch is let go, the opposite of what the two flags must show
    // afterwards.
    Input::SetButton("Crouch", false);
    Run(1);
    EXPECT_FALSE(input->fireHold);
    EXPECT_TRUE(input->crouchHold) << "nothing else changes while restarting";
}

TEST_F(InputControlTest, BulletTimeActionTogglesSlowMotionAndTheWalkSpeed) {
    Press("Bullet Time");
    EXPECT_TRUE(vitals->bulletTimeActive);
    EXPECT_EQ(walker->moveSpeedMult, 2.0f);
    Seconds(0.5f);
    EXPECT_LT(Time::timeScale, 0.5f);
    Press("Bullet Time");
    EXPECT_FALSE(vitals->bulletTimeActive);
    EXPECT_EQ(walker->moveSpeedMult, 1.0f);
    // Slow motion is off at this point, so the next press would start it if the permission were
    // not checked.
    vitals->allowBulletTime = false;
    Press("Bullet Time");
    EXPECT_FALSE(vitals->bulletTimeActive);
}

TEST_F(InputControlTest, LookAccelerationIsQuadraticAndPerFrame) {
    // At that frame time the per-frame factor is 1, which leaves the square with its sign kept:
    // -0.5 gives -(0.5 * 0.5) = -0.25.
    Run(10);  // the smoothed frame time settles at 1/60
    EXPECT_NEAR(InputControl::AccelerateInput(1), 1, 1e-4f);
    EXPECT_NEAR(InputControl::AccelerateInput(-0.5f), -0.25f, 1e-4f);
}

}  // namespace
