// The walker in real physics runs: speeds measured from the body's velocity, the sprint's modes,
// cancels and stamina, stances with their delays and room tests, jumps, falls and friction.
#include "tests/support/PlayerRig.h"

using namespace rig;

namespace {

class WalkerTest : public PlayerTest {
protected:
    void Stick(float x, float y) {
        Input::SetAxis("Joystick Move X", x);
        Input::SetAxis("Joystick Move Y", y);
    }
    Vector3 Velocity() const { return body->velocity(); }
};

struct SpeedCase {
    const char* what;
    float x, y;
    const char* hold;  // a button held once the player moves, or null
    Vector3 velocity;
};

class WalkerSpeedTest : public WalkerTest, public ::testing::WithParamInterface<SpeedCase> {};

// The speeds of the defaults, as the rules make them: no case is special in the code.
TEST_P(WalkerSpeedTest, MeasuredFromTheBodyInAPhysicsRun) {
    const SpeedCase& c = GetParam();
    MakePlayer();
    Stick(c.x, c.y);
    Seconds(0.5f);
    if (c.hold) Input::SetButton(c.hold, true);
    Seconds(2);
    Vector3 v = Velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 0.02f);
    EXPECT_NEAR(v.z, c.velocity.z, 0.02f);
    EXPECT_NEAR(v.y, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Defaults, WalkerSpeedTest,
                         ::testing::Values(SpeedCase{"walk", 0, 1, nullptr, {0, 0, 4}},
                                           SpeedCase{"strafe", 1, 0, nullptr, {3.2f, 0, 0}},
                                           SpeedCase{"backward", 0, -1, nullptr, {0, 0, -2.4f}},
                                           SpeedCase{
                                               "diagonal", 1, 1, nullptr, {2.828f, 0, 2.828f}},
                                           SpeedCase{"sprint", 0, 1, "Sprint", {0, 0, 9}},
                                           SpeedCase{"crouch", 0, 1, "Crouch", {0, 0, 2.2f}},
                                           SpeedCase{"prone", 0, 1, "Prone", {0, 0, 0.99f}}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST_F(WalkerTest, SprintRampsTheBaseSpeedUpAndDown) {
    MakePlayer();
    Stick(0, 1);
    Seconds(0.5f);
    Input::SetButton("Sprint", true);
    Seconds(0.25f);
    // 12 per second from 4: about 0.42 s to reach 9.
    EXPECT_GT(walker->speed, 6.0f);
    EXPECT_LT(walker->speed, 8.0f);
    Seconds(0.25f);
    EXPECT_EQ(walker->speed, 9.0f);
    Input::SetButton("Sprint", false);  // mode both, held 0.5 s: the sprint ends at the release
    Seconds(0.2f);
    EXPECT_FALSE(walker->sprintActive);
    EXPECT_LT(walker->speed, 6.5f);  // 16 per second back down
    Seconds(0.2f);
    EXPECT_EQ(walker->speed, 4.0f);
}

struct SprintModeCase {
    ButtonMode mode;
    float held;         // s the button is held
    bool afterRelease;  // still sprinting 0.5 s after the release
};

class SprintModeTest : public WalkerTest, public ::testing::WithParamInterface<SprintModeCase> {};

TEST_P(SprintModeTest, TapAndHold) {
    const SprintModeCase& c = GetParam();
    MakePlayer();
    walker->sprintMode = c.mode;
    Stick(0, 1);
    Seconds(0.5f);
    Hold("Sprint", c.held);
    Seconds(0.5f);
    EXPECT_EQ(walker->sprintActive, c.afterRelease);
    EXPECT_EQ(walker->canRun, c.afterRelease);
}

INSTANTIATE_TEST_SUITE_P(Modes, SprintModeTest,
                         ::testing::Values(SprintModeCase{ButtonMode::Both, 0.2f, true},
                                           SprintModeCase{ButtonMode::Both, 1.0f, false},
                                           SprintModeCase{ButtonMode::Toggle, 1.0f, true},
                                           SprintModeCase{ButtonMode::Hold, 0.2f, false}));

TEST_F(WalkerTest, SprintEndsWhenTheStickLeavesForwardOrTheTriggerIsHeld) {
    MakePlayer();
    Stick(0, 1);
    Seconds(0.5f);
    Hold("Sprint", 0.1f);
    Seconds(0.3f);
    ASSERT_TRUE(walker->canRun);
    Stick(1, 0);  // strafing only
    Seconds(0.5f);
    EXPECT_FALSE(walker->sprintActive);

    Stick(0, 1);
    Seconds(0.5f);
    Hold("Sprint", 0.1f);
    Seconds(0.3f);
    ASSERT_TRUE(walker->canRun);
    Input::SetButton("Fire", true);
    Seconds(0.1f);
    EXPECT_FALSE(walker->sprintActive);
    EXPECT_FALSE(walker->canRun);
}

TEST_F(WalkerTest, StaminaRunsOutAfterFiveSecondsAndRefillsThreeSecondsLater) {
    MakePlayer();
    Stick(0, 1);
    Seconds(0.5f);
    Input::SetButton("Sprint", true);  // mode both, held: sprints until the stamina is gone
    Seconds(4.8f);
    EXPECT_TRUE(walker->canRun);
    EXPECT_FALSE(walker->staminaDepleted);
    Seconds(0.4f);
    EXPECT_TRUE(walker->staminaDepleted);
    EXPECT_FALSE(walker->sprintActive);
    EXPECT_FALSE(walker->canRun);
    EXPECT_EQ(Count("player_catch_breath"), 1);
    const float stopped = walker->sprintStopTime;
    Input::SetButton("Sprint", false);
    while (Time::time < stopped + 2.9f) Run(1);
    EXPECT_LE(walker->staminaForSprintAmt, 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(walker->staminaForSprintAmt, 5.0f);
    EXPECT_FALSE(walker->staminaDepleted);
}

TEST_F(WalkerTest, CrouchPressesWithinTheDelayChangeTheStanceOnce) {
    MakePlayer();
    Press("Crouch");
    EXPECT_TRUE(walker->crouched);
    Seconds(0.3f);
    Press("Crouch");  // 0.33 s after the first: too soon
    EXPECT_TRUE(walker->crouched);
    Seconds(0.3f);
    Press("Crouch");
    EXPECT_FALSE(walker->crouched);
}

TEST_F(WalkerTest, ACrouchedPlayerUnderALowCeilingStaysCrouched) {
    MakePlayer();
    Seconds(0.6f);
    Press("Crouch");
    Seconds(1);
    EXPECT_LT(capsule->height, 1.3f);
    // A ceiling 1.6 above the floor: room for the crouched capsule, not for a standing one.
    Block("Ceiling", {0, 1.85f, 0}, {6, 0.5f, 6});
    Seconds(0.7f);
    Press("Crouch");
    Seconds(1);
    EXPECT_TRUE(walker->crouched);
    Input::SetButton("Jump", true);  // holding Jump stands up only when there is room, too
    Seconds(0.5f);
    EXPECT_TRUE(walker->crouched);
    Input::SetButton("Jump", false);
    Stick(0, 1);  // walk out from under it; with room the next press stands
    Seconds(3);
    Stick(0, 0);
    Press("Crouch");
    EXPECT_FALSE(walker->crouched);
}

TEST_F(WalkerTest, TwoJumpsNeedTwoPressesWithTimeOnTheGroundBetween) {
    MakePlayer();
    Seconds(0.5f);
    const float startY = player->transform()->position().y;
    Input::SetButton("Jump", true);  // held through the landing and after: one jump only
    Seconds(0.1f);
    EXPECT_TRUE(walker->jumping);
    EXPECT_GT(body->velocity().y, 2.0f);
    Seconds(3);
    EXPECT_FALSE(walker->jumping);
    EXPECT_NEAR(player->transform()->position().y, startY, 0.05f);
    EXPECT_EQ(Count("player_jump"), 1);
    Input::SetButton("Jump", false);
    Seconds(0.5f);

    Press("Jump");
    ASSERT_TRUE(walker->jumping);
    while (walker->jumping) Run(1);
    const float landed = walker->landStartTime;
    ASSERT_LT(Time::time - landed, 0.1f);
    Press("Jump");  // too soon after the landing
    EXPECT_FALSE(walker->jumping);
    while (Time::time < landed + 0.4f) Run(1);
    Press("Jump");
    EXPECT_TRUE(walker->jumping);
    EXPECT_EQ(Count("player_jump"), 3);
}

TEST_F(WalkerTest, AimingWithAWeaponThatCannotJumpZoomDoesNotJump) {
    MakePlayer();
    GiveWeapon()->canJumpZoom = false;
    Input::SetButton("Zoom", true);
    Seconds(0.5f);
    ASSERT_TRUE(vitals->zoomed);
    Press("Jump");
    Seconds(0.2f);
    EXPECT_FALSE(walker->jumping);
    weapon->canJumpZoom = true;
    Press("Jump");
    EXPECT_TRUE(walker->jumping);
}

TEST_F(WalkerTest, ProneWithTheViewUpMoreThan25DegreesDoesNotCrawl) {
    MakePlayer();
    Seconds(0.5f);
    Press("Prone");
    Stick(0, 1);
    Seconds(1.5f);
    EXPECT_NEAR(body->velocity().z, 0.99f, 0.05f);
    look->rotationY = 30;
    Seconds(0.5f);
    EXPECT_EQ(walker->inputY, 0.0f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 0.01f);
    look->rotationY = 20;
    Seconds(1.5f);
    EXPECT_GT(body->velocity().z, 0.9f);
}

struct FallCase {
    float drop;
    bool water;
    float damage;
};

TEST_F(WalkerTest, FallingDamageRule) {
    const FallCase cases[] = {{6, false, 12}, {5.5f, false, 0}, {8, true, 0}, {2.5f, false, 0}};
    MakePlayer();
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.drop);
        vitals->hitPoints = 100;
        walker->inWater = c.water;
        walker->CalculateFallingDamage(c.drop);
        EXPECT_FLOAT_EQ(vitals->hitPoints, 100 - c.damage);
    }
}

TEST_F(WalkerTest, AFallInAPhysicsRunHurtsByItsDropAndWaterBreaksIt) {
    MakePlayer();
    Block("Pool", {20, -0.4f, 0}, {4, 1, 4}, "Water");
    Seconds(0.6f);
    vitals->hitPoints = 100;
    player->transform()->Translate({0, 8, 0}, Space::World);
    Seconds(2);
    EXPECT_TRUE(walker->grounded);
    // Landing is seen within the ground test's reach above the floor, so the drop reads a
    // little short of 8.
    EXPECT_GT(100 - vitals->hitPoints, 15.0f);
    EXPECT_LE(100 - vitals->hitPoints, 16.0f);
    EXPECT_EQ(Count("player_land"), 1);

    player->transform()->SetPosition({20, 9.2f, 0});
    const float before = vitals->hitPoints;
    Seconds(2);
    EXPECT_TRUE(walker->inWater);
    EXPECT_EQ(vitals->hitPoints, before);
}

TEST_F(WalkerTest, FrictionGripsOnlyWhileStanding) {
    MakePlayer();
    Seconds(0.1f);
    EXPECT_EQ(capsule->friction, 1.0f);
    Stick(0, 1);
    Seconds(0.5f);
    EXPECT_TRUE(walker->moving);
    EXPECT_EQ(capsule->friction, 0.01f);
}

TEST_F(WalkerTest, DeathLaysThePlayerDown) {
    MakePlayer();
    Seconds(0.6f);
    vitals->ApplyDamage(500);
    Seconds(0.1f);
    EXPECT_NEAR(capsule->height, 1.25f / 1.15f, 1e-4f);
    EXPECT_EQ(walker->midPos, walker->proneCamHeight);
    Stick(0, 1);
    Seconds(1);
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.01f);
}

}  // namespace
