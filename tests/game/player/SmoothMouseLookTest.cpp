// The look: the pitch limit with recoil on top, inversion, dead-zone aiming, the yaw turning
// the body only, and a paused game holding the view.
#include "tests/support/PlayerRig.h"

using namespace rig;

namespace {

class SmoothMouseLookTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        MakePlayer();
    }
    // The view's pitch in degrees, positive up, from where the camera looks.
    float ViewPitch() const {
        Vector3 f = look->transform()->forward();
        return std::asin(Mathf::Clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

TEST_F(SmoothMouseLookTest, PitchNeverPassesTheLimitsRecoilIncluded) {
    struct Case {
        float mouseY, recoilY;
    };
    const Case cases[] = {{5, 0}, {5, 10}, {5, 120}, {-5, 0}, {-5, 10}, {0, 200}, {-5, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouseY << ", recoil " << c.recoilY);
        look->rotationY = 0;
        look->recoilY = c.recoilY;
        Input::SetAxis("Mouse Y", c.mouseY);
        for (int i = 0; i < 90; ++i) {
            Run(1);
            ASSERT_LE(look->inputY, 85.0f);
            ASSERT_GE(look->inputY, -85.0f);
            ASSERT_LE(std::fabs(ViewPitch()), 85.01f);
        }
        Input::SetAxis("Mouse Y", 0);
    }
}

TEST_F(SmoothMouseLookTest, InvertAndDeadZoneAiming) {
    Input::SetAxis("Mouse Y", 1);
    Run(1);
    EXPECT_FLOAT_EQ(look->rotationY, 4) << "sensitivity 4 a frame at time scale 1";
    look->invertVerticalLook = true;
    Run(1);
    EXPECT_FLOAT_EQ(look->rotationY, 0);
    look->dzAiming = true;
    Run(5);
    EXPECT_FLOAT_EQ(look->rotationY, 0);
}

TEST_F(SmoothMouseLookTest, TheBodyTurnsWithTheYawOnly) {
    Input::SetAxis("Mouse X", 2.5f);  // 10 degrees a frame
    Input::SetAxis("Mouse Y", 1);
    Run(9);
    Input::SetAxis("Mouse X", 0);
    Input::SetAxis("Mouse Y", 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(look->rotationX, 90);
    Vector3 bodyForward = player->transform()->forward();
    EXPECT_NEAR(bodyForward.x, 1, 1e-3f);
    EXPECT_NEAR(bodyForward.y, 0, 1e-5f) << "no pitch on the body";
    EXPECT_NEAR(ViewPitch(), 36, 0.1f);
    // Movement follows the body: forward on the stick is now +x.
    Input::SetAxis("Joystick Move Y", 1);
    Seconds(1.5f);
    EXPECT_NEAR(body->velocity().x, 4, 0.05f);
}

TEST_F(SmoothMouseLookTest, APausedGameHoldsTheView) {
    Time::timeScale = 0;
    Input::SetAxis("Mouse X", 3);
    Run(10);
    EXPECT_EQ(look->rotationX, 0);
    Time::timeScale = 1;
}

}  // namespace
