// The player's vitals: the pain sound's choice and window, death at the threshold and only once,
// the 500-point display and the counters, healing and regeneration, slow motion against a
// second activation and the pause, the level's start, aiming in its three modes, blocking.
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/Vonk_GameScript.h"
#include "tests/support/PlayerRig.h"

using namespace rig;

namespace {

// Tests that set no hit points of their own rely on the 100 the player has after MakePlayer.
class FPSPlayerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        MakePlayer();
    }
    Text* Label(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }
};

struct PainCase {
    // The hit points are those before the damage is taken off.
    float hitPoints, damage;
    const char* sound;
};

// A hit of 30 is still little and 31 is big. Low health makes even a tiny hit big: 39 - 1 leaves
// 38 and sounds big, while 45 - 4 leaves 41 and does not.
TEST_F(FPSPlayerTest, PainSoundFollowsTheHitAndTheHealthLeft) {
    const PainCase cases[] = {{100, 30, "player_pain_little"},
                              {100, 31, "player_pain_big"},
                              {39, 1, "player_pain_big"},
                              {45, 4, "player_pain_little"}};
    for (const PainCase& c : cases) {
        SCOPED_TRACE(c.damage);
        vitals->hitPoints = c.hitPoints;
        // Puts the last hit in the past. No time passes between the cases, so without this every
        // case after the first would fall in the silent window.
        vitals->gotHitTimer = -1;
        played.clear();
        vitals->ApplyDamage(c.damage);
        EXPECT_EQ(vitals->hitPoints, c.hitPoints - c.damage);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], c.sound);
    }
}

// The third hit comes 0.80 s after the first but only 0.35 s after the second. It sounds because a
// silent hit does not restart the window.
TEST_F(FPSPlayerTest, TwoHitsWithinHalfASecondMakeOnePainSound) {
    vitals->ApplyDamage(5);
    Seconds(0.45f);
    vitals->ApplyDamage(5);
    EXPECT_EQ(Count("player_pain_little"), 1);
    Seconds(0.35f);  // past the longest window, 0.75 s
    vitals->ApplyDamage(5);
    EXPECT_EQ(Count("player_pain_little"), 2);
}

// The limit is 1 point, not 0: 10 - 9 leaves 1 and the player lives, then 1 - 0.5 leaves 0.5 and
// the player dies.
TEST_F(FPSPlayerTest, DeathComesBelowOnePointAndOnlyOnce) {
    vitals->hitPoints = 10;
    vitals->ApplyDamage(9);  // 1 point left: alive
    EXPECT_FALSE(Vonk_GameScript::FailCaled);
    vitals->ApplyDamage(0.5f);  // 0.5 points: dead, though above 0
    EXPECT_EQ(vitals->hitPoints, 0.5f);
    EXPECT_TRUE(Vonk_GameScript::FailCaled);
    EXPECT_EQ(LogSink::Get().Count("Player Died"), 1);
    EXPECT_EQ(Count("player_die"), 1);
    // Death drops the movement input, so the body does not go on walking with the last stick
    // position.
    EXPECT_EQ(walker->inputX, 0.0f);
    EXPECT_EQ(walker->inputY, 0.0f);
    EXPECT_TRUE(walker->cancelSprint);

    vitals->ApplyDamage(20);
    EXPECT_EQ(vitals->hitPoints, 0.5f) << "damage to the dead changes nothing";
    // With this off, a hit on the dead player turns the leftover 0.5 into a plain 0. It must not
    // run the death a second time, which the last two counts check.
    vitals->showHpUnderZero = false;
    vitals->ApplyDamage(20);
    EXPECT_EQ(vitals->hitPoints, 0.0f);
    vitals->HealPlayer(50, false);
    EXPECT_EQ(vitals->hitPoints, 0.0f) << "no healing after death";
    EXPECT_EQ(LogSink::Get().Count("Player Died"), 1);
    EXPECT_EQ(Count("player_die"), 1);
}

// The percentage is cut, not rounded: 499 / 500 is 99.8 and shows 99, 4 / 500 is 0.8 and shows 0.
// The bar keeps the fraction, and both stop at 0 for negative points.
TEST_F(FPSPlayerTest, HealthShowsOnAFixed500PointScale) {
    vitals->Health = GameObject::Create("Bar")->AddComponent<Image>();
    vitals->HealthPersent = Label("Percent");
    const struct {
        float hitPoints;
        const char* text;
    } cases[] = {{4, "0 %"}, {499, "99 %"}, {500, "100 %"}, {237, "47 %"}, {-3, "0 %"}};
    for (auto& c : cases) {
        vitals->hitPoints = c.hitPoints;
        // The points are set directly, so a frame has to pass before the display follows.
        Run(1);
        EXPECT_EQ(vitals->HealthPersent->text, c.text);
        EXPECT_FLOAT_EQ(vitals->Health->fillAmount, std::max(0.0f, c.hitPoints / 500));
    }
}

TEST_F(FPSPlayerTest, CountersRoundHalvesToEvenAndWarnInColour) {
    Text* counter = Label("Counter");
    counter->color = {0, 0, 1, 1};
    vitals->HealthText = counter;
    // The counter was assigned after the player was made, so Start runs again; its colour has to
    // be set before this call to be the one remembered.
    vitals->Start();  // takes the counter's own colour
    const struct {
        float before, damage;
        const char* text;
        Color color;
    } cases[] = {{100, 57.5f, "42", {0, 0, 1, 1}},  // 42.5 rounds to 42
                 {50, 10, "40", {1, 1, 0, 1}},
                 {40, 14.5f, "26", {1, 1, 0, 1}},  // 25.5 rounds to 26; still above 25
                 {30, 5, "25", Color::Red()}};
    // No frame runs here: ApplyDamage itself must update the counter. Yellow is in use at 40 and
    // red at 25, both limits included.
    for (auto& c : cases) {
        vitals->hitPoints = c.before;
        vitals->ApplyDamage(c.damage);
        EXPECT_EQ(counter->text, c.text);
        EXPECT_EQ(counter->color, c.color);
    }
}

// 190 + 25 is cut to 200 and 100 + 25 fits. At 300 of 200 the points must stay, so simply taking
// the smaller of the sum and the maximum would be wrong: it would cost the player 100.
TEST_F(FPSPlayerTest, HealingStopsAtTheMaximumAndNeverTakesPointsAway) {
    vitals->maximumHitPoints = 200;
    vitals->hitPoints = 190;
    vitals->HealPlayer(25, false);
    EXPECT_EQ(vitals->hitPoints, 200);
    vitals->hitPoints = 100;
    vitals->HealPlayer(25, false);
    EXPECT_EQ(vitals->hitPoints, 125);
    vitals->hitPoints = 300;  // authored above the maximum
    vitals->HealPlayer(25, false);
    EXPECT_EQ(vitals->hitPoints, 300);
}

TEST_F(FPSPlayerTest, RegenerationWaitsAfterDamageAndStopsAtItsLimit) {
    vitals->regenerateHealth = true;
    vitals->hitPoints = 95;
    vitals->ApplyDamage(15);  // 80
    // The wait is counted from the last damage: nothing at 6.9 s, the first points by 7.4 s.
    Seconds(6.9f);
    EXPECT_EQ(vitals->hitPoints, 80);
    Seconds(0.5f);
    EXPECT_GT(vitals->hitPoints, 80);
    Seconds(2);
    // The exact 100 shows that the last step is cut at the limit and does not overshoot it.
    EXPECT_EQ(vitals->hitPoints, 100);
}

// The first call asks for 1 s and the second, half a second in, for 5 s. If the second counted,
// slow motion would last until about 5.5 s and miss the upper bound.
TEST_F(FPSPlayerTest, SlowMotionIsNotExtendedBySecondActivation) {
    const float started = Time::time;
    vitals->ActivateBulletTime(1);
    Seconds(0.5f);
    EXPECT_TRUE(vitals->bulletTimeActive);
    EXPECT_LT(Time::timeScale, 1.0f);
    // The physics step follows the time scale.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, vitals->initialFixedTime * Time::timeScale);
    vitals->ActivateBulletTime(5);
    while (vitals->bulletTimeActive && Time::time < 10) Run(1);
    // Checked every 0.1 s of game time: over within one check of the first duration.
    EXPECT_GT(Time::time, started + 1.0f);
    EXPECT_LT(Time::time, started + 1.15f) << "the second call did not extend it";
    // The time scale gets time to come back to exactly 1, and the physics step has to return with
    // it.
    Seconds(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime, vitals->initialFixedTime);
    EXPECT_EQ(Count("player_bullet_time_enter"), 0) << "no clips were given";
}

// Pause and slow motion share Time::timeScale. Slow motion has to leave a 0 alone, or it would set
// the game running behind the pause panel.
TEST_F(FPSPlayerTest, SlowMotionNeverLiftsAPause) {
    vitals->enterBulletTimeFx = AudioClip::Find("player_bullet_time_enter");
    vitals->exitBulletTimeFx = AudioClip::Find("player_bullet_time_exit");
    vitals->ActivateBulletTime(30);
    Seconds(0.3f);
    Time::timeScale = 0;  // the pause panel
    Seconds(2);
    EXPECT_EQ(Time::timeScale, 0.0f);
    Time::timeScale = 1;
    // Ends the 30 s early by hand. The way out must still restore the scale and play its sound,
    // and the pause in between must not have repeated either sound.
    vitals->bulletTimeActive = false;
    Seconds(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Count("player_bullet_time_enter"), 1);
    EXPECT_EQ(Count("player_bullet_time_exit"), 1);
}

TEST_F(FPSPlayerTest, TheLevelStartSetsTimeLayersAndTheFade) {
    // Stands for a level loaded out of a paused game; Start must set time running again.
    Time::timeScale = 0;
    auto* fade = GameObject::Create("Fade")->AddComponent<Image>();
    GameObject* wave = GameObject::Create("Wave");
    vitals->levelLoadFadeObj = fade;
    vitals->waveUiObj = wave;
    vitals->Start();
    EXPECT_EQ(Time::timeScale, 1.0f);
    for (auto pair : {std::pair{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(pair.first, pair.second));
    // A pair outside the list still collides, so Start has not simply switched off collisions
    // between all these layers.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 13));
    EXPECT_FALSE(wave->activeSelf());
    Run(1);
    // The fade starts nearly opaque and its object is switched off at the end, not just left
    // transparent.
    EXPECT_GT(fade->color.a, 0.9f);
    EXPECT_EQ(fade->color.r, 0.0f);
    Seconds(1.6f);
    EXPECT_FALSE(fade->gameObject()->activeSelf());
}

struct AimCase {
    ButtonMode mode;
    // Seconds the button is kept down, followed by whether the player still aims once it is
    // released.
    float held;
    bool afterRelease;
};

class AimTest : public FPSPlayerTest, public ::testing::WithParamInterface<AimCase> {};

// Aiming starts on the press in each mode; the modes differ only in what the release does. The
// crosshair is checked a little later than the aim because its return may lag behind.
TEST_P(AimTest, TapAndHoldInEachMode) {
    const AimCase& c = GetParam();
    GiveWeapon();
    GameObject* crosshair = GameObject::Create("Crosshair");
    vitals->crosshairUiObj = crosshair;
    vitals->zoomMode = c.mode;
    Input::SetButton("Zoom", true);
    Run(2);
    EXPECT_TRUE(vitals->zoomed);
    EXPECT_FALSE(crosshair->activeSelf());
    Seconds(c.held);
    Input::SetButton("Zoom", false);
    Run(2);
    EXPECT_EQ(vitals->zoomed, c.afterRelease);
    Seconds(0.3f);
    EXPECT_EQ(crosshair->activeSelf(), !c.afterRelease);
}

// Hold gets a short tap and Toggle a long press, the lengths at which Both would do the opposite.
// Both keeps the aim after 0.2 s and drops it after 1 s.
INSTANTIATE_TEST_SUITE_P(Modes, AimTest,
                         ::testing::Values(AimCase{ButtonMode::Hold, 0.2f, false},
                                           AimCase{ButtonMode::Toggle, 1.0f, true},
                                           AimCase{ButtonMode::Both, 0.2f, true},
                                           AimCase{ButtonMode::Both, 1.0f, false}));

TEST_F(FPSPlayerTest, NoAimingWithoutAWeaponThatZoomsOrWhileCrawling) {
    Input::SetButton("Zoom", true);
    Run(2);
    EXPECT_FALSE(vitals->zoomed) << "no weapon";
    Input::SetButton("Zoom", false);
    // The button is released for a frame between attempts so that the next one counts as a new
    // press.
    Run(1);
    GiveWeapon()->canZoom = false;
    Input::SetButton("Zoom", true);
    Run(2);
    EXPECT_FALSE(vitals->zoomed);
    Input::SetButton("Zoom", false);
    Run(1);
    // Zooming is allowed again, so crawling is the only thing left to refuse the aim.
    weapon->canZoom = true;
    Seconds(0.5f);
    Press("Prone");
    Input::SetAxis("Joystick Move Y", 1);
    Seconds(1);
    // The refusal depends on moving while prone, so the crawl has to be under way before the
    // button goes down.
    ASSERT_TRUE(walker->proneMove);
    Input::SetButton("Zoom", true);
    Run(2);
    EXPECT_FALSE(vitals->zoomed) << "crawling";
}

// From the front 20 is halved, 100 to 90; from behind it counts in full, 90 to 70. With
// hitCancelsBlock off the aim survives the first hit, so the second meets a player who is still
// blocking.
TEST_F(FPSPlayerTest, ABlockingWeaponHalvesHitsFromTheFront) {
    GiveWeapon();
    weapon->zoomIsBlock = true;
    weapon->hitCancelsBlock = false;
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetLocalPosition({0, 1, 5});  // straight ahead
    Input::SetButton("Zoom", true);
    Run(2);
    ASSERT_TRUE(vitals->zoomed);
    played.clear();
    vitals->ApplyDamage(20, enemy->transform(), true);
    EXPECT_EQ(vitals->hitPoints, 90);
    EXPECT_FALSE(vitals->blockState) << "cleared after the hit unless the hit ends the block";
    EXPECT_TRUE(played.empty()) << "a blocked hit makes no pain sound";
    enemy->transform()->SetLocalPosition({0, 1, -5});  // behind
    vitals->ApplyDamage(20, enemy->transform(), true);
    EXPECT_EQ(vitals->hitPoints, 70);
    weapon->hitCancelsBlock = true;
    enemy->transform()->SetLocalPosition({0, 1, 5});
    vitals->ApplyDamage(20, enemy->transform(), true);
    EXPECT_FALSE(vitals->zoomed) << "the hit ends the block";
}

TEST_F(FPSPlayerTest, CameraKickIsAtMost15PercentOfTheWayAndNothingForNoDamage) {
    Transform* cam = look->transform();
    look->SetEnabled(false);  // hold the view still so only the kick moves it
    Quaternion before = cam->localRotation();
    vitals->ApplyDamage(0);
    EXPECT_EQ(cam->localRotation(), before);
    // The kick's direction varies, so the bounds are tried on 20 kicks.
    for (int i = 0; i < 20; ++i) {
        before = cam->localRotation();
        vitals->ApplyDamage(50);
        // Refilled each time, because a second hit of 50 would kill the player and end the series.
        vitals->hitPoints = 100;
        // A kick aims at most 100 degrees away on each of two axes.
        EXPECT_LE(Angle(before, cam->localRotation()), 0.15f * 142.0f);
        // 100 degrees on both axes combine to about 141.4, so one kick turns the view at most
        // about 21.3 degrees. The lower bound, about 7.4, shows that each hit really moves it.
        EXPECT_GT(Angle(before, cam->localRotation()), 0.15f * 49.0f);
    }
}

}  // namespace
