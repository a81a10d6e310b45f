/*
 * Checks how an Animation starts, advances, loops and ends as the game clock moves. The fixture
 * builds an inactive object with a 0.5 s and a 1 s clip, so a test can set the wrap mode or
 * default clip before waking it. After that a test plays a clip, steps frames where time matters,
 * and reads the state back.
 */
#include "AnimFixture.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct AnimationTest : AnimFixture {
    Animation* anim = nullptr;
    void SetUp() override {
        AnimFixture::SetUp();
        GameObject* go = GameObject::Create("Door");
        go->SetActive(false);  // so each test chooses when it wakes
        anim = go->AddComponent<Animation>();
        anim->AddClip("Open", 0.5f);
        anim->AddClip("Idle", 1.0f);
    }
};

TEST_F(AnimationTest, ClipThatDoesNotLoopEndsAtItsLengthInGameTime) {
    anim->gameObject()->SetActive(true);
    ASSERT_TRUE(anim->Play("Open"));
    // Half a second at 60 frames a second is 30 frames, so the clip must survive the 29th and end
    // on the 30th.
    Run(29);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    Run(1);
    EXPECT_FALSE(anim->isPlaying);
    EXPECT_FALSE(anim->IsPlaying("Open"));
}

TEST_F(AnimationTest, StoppedGameClockHoldsTheClip) {
    anim->gameObject()->SetActive(true);
    anim->Play("Open");
    Run(15);
    Time::timeScale = 0;
    Run(60);
    EXPECT_TRUE(anim->isPlaying);
    Time::timeScale = 1;
    Run(15);
    EXPECT_FALSE(anim->isPlaying);
}

TEST_F(AnimationTest, LoopingClipPlaysUntilStopped) {
    anim->wrapMode = WrapMode::Loop;
    anim->gameObject()->SetActive(true);
    anim->Play("Open");
    Run(75);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    // 75 frames are 1.25 s: two whole passes of 0.5 s and 0.25 s into the third.
    EXPECT_NEAR(anim->time, 0.25f, 1e-4f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying);
}

TEST_F(AnimationTest, DefaultClipPlaysWhenEnabled) {
    anim->clip = "Idle";
    anim->gameObject()->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
}

TEST_F(AnimationTest, CrossFadeSwitchesAndRemembersWhatItFadesFrom) {
    anim->gameObject()->SetActive(true);
    anim->Play("Idle");
    ASSERT_TRUE(anim->CrossFade("Open", 0.2f));
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_EQ(anim->fadingFrom, "Idle");
    EXPECT_EQ(anim->fadeLength, 0.2f);
}

TEST_F(AnimationTest, UnknownClipIsLoggedAndChangesNothing) {
    anim->gameObject()->SetActive(true);
    anim->Play("Idle");
    // The refusal comes before the running clip is touched, so Idle plays on.
    EXPECT_FALSE(anim->Play("Fly"));
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_TRUE(LogSink::Get().Contains("the clip 'Fly' could not be played"));
}

TEST_F(AnimationTest, AuthoredListsWithoutALengthPlayForNoTime) {
    anim->clipNames.push_back("Blink");  // a designer forgot its length
    anim->gameObject()->SetActive(true);
    ASSERT_TRUE(anim->Play("Blink"));
    // A missing length counts as zero: Play still succeeds, and the first frame ends the clip.
    Run(1);
    EXPECT_FALSE(anim->isPlaying);
}

}  // namespace
