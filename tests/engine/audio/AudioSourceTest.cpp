/*
 * Checks when a source counts as playing, how its clip position moves and how many voices it
 * holds, by stepping frames at 60 a second against the silent backend. Sound runs on real frame
 * time and not on the scaled game clock, so pitch, pausing and the listener decide when a voice
 * ends. Most expectations come in pairs, one frame before the end and one on it, to pin the exact
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/Frames.h"

using namespace engine;

namespace {

// Starts its source from inside a frame, the way game code does.
struct PlaysInUpdate : Behaviour {
    ENGINE_TYPE(PlaysInUpdate);
    bool done = false;
    void Update() override {
        // The flag keeps this to one Play; starting again in each frame would restart the clip and
        // it would never end.
        if (!done) GetComponent<AudioSource>()->Play();
        done = true;
    }
};
void PlaysInUpdate::Describe(TypeInfo<PlaysInUpdate>& t) {
    t.base<Behaviour>();
}

struct AudioSourceTest : ::testing::Test {
    Engine engine;
    AudioClip* beep = nullptr;   // 0.5 s: 30 frames at 60 fps
    AudioClip* click = nullptr;  // 0.25 s
    AudioSource* source = nullptr;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        engine.StartRun(1);
        RegisterAudioTypes();
        beep = AudioClip::CreateSilent("beep", 0.5f);
        click = AudioClip::CreateSilent("click", 0.25f);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // The clip is set after the component has woken, so a test begins with a silent source and
        // calls Play itself.
        source->clip = beep;
    }
    void Run(int frames) { support::RunFrames(engine, frames); }
    const NullAudioBackend& backend() {
        // A cast to a reference throws std::bad_cast if another backend is in place, so voices are
        // never counted on the wrong one.
        return dynamic_cast<const NullAudioBackend&>(AudioSystem::Backend());
    }
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOverThePitch) {
    struct Case {
        float pitch;
        int frames;
    };
    // Frames are 30 divided by the size of the pitch: 30 / 2 = 15, and 30 / 0.5 = 60. The sign
    // does not alter the duration, so -2 also gives 15.
    const Case cases[] = {{1, 30}, {2, 15}, {-2, 15}, {0.5f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        source->pitch = c.pitch;
        source->Play();
        Run(c.frames - 1);
        EXPECT_TRUE(source->isPlaying());
        Run(1);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, ClipStartedDuringAFrameCountsFromThatFrame) {
    source->gameObject()->AddComponent<PlaysInUpdate>();
    Run(30);  // started in the first of them, so it has had 29 frames
    EXPECT_TRUE(source->isPlaying());
    Run(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingCountsFromThen) {
    source->Play();
    Run(15);  // half of the clip
    // The 0.25 s of clip still to come takes 0.5 s at half speed, so 30 more frames. Applying the
    // new pitch to the whole clip would give another end.
    source->pitch = 0.5f;
    Run(29);
    EXPECT_TRUE(source->isPlaying());
    Run(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StoppedGameClockDoesNotHoldSound) {
    // With the scale at zero game time stands still, yet the clip still ends after its 30 frames.
    Time::timeScale = 0;
    source->Play();
    Run(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSoundUnlessTheSourceIgnoresIt) {
    auto* menuClick = GameObject::Create("Menu")->AddComponent<AudioSource>();
    menuClick->clip = beep;
    menuClick->ignoreListenerPause = true;
    source->Play();
    menuClick->Play();
    Run(10);
    AudioListener::pause = true;
    // Far more than the 20 frames both clips have left, so the one that ignores the pause ends
    // while the other stays at frame 10.
    Run(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 10 / 60.f, 1e-4f);
    EXPECT_FALSE(menuClick->isPlaying());
    AudioListener::pause = false;
    // The held source resumes with 20 of its 30 frames to go, so 19 leave it playing.
    Run(19);
    EXPECT_TRUE(source->isPlaying());
    Run(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PausedSourceIsNotPlayingAndResumesWhereItWas) {
    source->Play();
    Run(20);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Paused frames do not count towards the clip: 20 were heard before, so 10 remain after
    // UnPause.
    Run(60);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Run(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->loop = true;
    source->Play();
    Run(100);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames are 1.667 s. Three passes of 0.5 s take 1.5 s, which leaves the position at about
    // 0.167 s.
    EXPECT_NEAR(source->time(), 100 / 60.f - 1.5f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutReplacingIt) {
    source->Play();
    source->PlayOneShot(click, 0.8f);
    source->PlayOneShot(click, 0.8f);
    EXPECT_EQ(source->clip.get(), beep);
    // One voice for the clip and one for each one-shot; the same click played twice does not share
    // a voice.
    EXPECT_EQ(backend().voiceCount(), 3);
    Run(15);
    // 15 frames are the 0.25 s of both clicks, so just the clip's voice is left.
    EXPECT_EQ(backend().voiceCount(), 1);
    source->Stop();
    source->PlayOneShot(click);
    EXPECT_TRUE(source->isPlaying());  // a one-shot alone counts as playing
    EXPECT_EQ(source->time(), 0.0f);   // but is not the clip
    Run(15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsOneShotsToo) {
    source->PlayOneShot(click);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileDisabledIsLoggedAndPlaysNothing) {
    source->clip = nullptr;
    source->Play();
    source->PlayOneShot(nullptr);
    // With the clip back, being disabled is the one reason left to refuse, which keeps the third
    // log line apart from the first two.
    source->clip = beep;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(LogSink::Get().Contains("AudioSource on 'Speaker': Play without a clip"));
    EXPECT_TRUE(LogSink::Get().Contains("AudioSource on 'Speaker': PlayOneShot without a clip"));
    EXPECT_TRUE(LogSink::Get().Contains("Play refused, the source is disabled"));
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItAndShowingItPlaysOnAwakeAgain) {
    GameObject* go = source->gameObject();
    source->Play();
    go->SetActive(false);
    EXPECT_EQ(backend().voiceCount(), 0);
    go->SetActive(true);  // playOnAwake is on by default
    EXPECT_TRUE(source->isPlaying());
    // Turned off while the object is visible, so it is the next showing that must stay silent.
    source->playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, CopyOfAPlayingSourceStartsItsOwnVoice) {
    source->Play();
    Run(20);
    auto* copy = Object::Instantiate(source->gameObject())->GetComponent<AudioSource>();
    // The copy does not inherit the 20 frames already heard. After 10 more the first source
    // reaches 30 and ends, while the copy is only at 10.
    EXPECT_EQ(copy->time(), 0.0f);
    Run(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(copy->isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointLivesOnATemporaryObjectUntilTheClipEnds) {
    AudioSource* at = AudioSource::PlayClipAtPoint(click, {3, 0, 4}, 0.6f);
    ASSERT_NE(at, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the clip ends,
    // when a plain pointer would dangle.
    Ref<GameObject> holder(at->gameObject());
    EXPECT_EQ(holder->transform()->position(), Vector3(3, 0, 4));
    EXPECT_EQ(at->spatialBlend, 1.0f);
    EXPECT_EQ(at->volume, 0.6f);
    EXPECT_TRUE(at->isPlaying());
    Run(14);
    EXPECT_TRUE(holder);
    Run(1);
    // The 0.25 s click ends on the 15th frame, and the object is gone in that same frame.
    EXPECT_FALSE(holder);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0}), nullptr);
    EXPECT_TRUE(LogSink::Get().Contains("PlayClipAtPoint without a clip"));
}

TEST_F(AudioSourceTest, ListenerPoseAndVolumeReachTheBackend) {
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<AudioListener>();
    cam->transform()->SetPosition({1, 2, 3});
    AudioListener::volume = 0.3f;
    // The pose and volume are handed to the backend during a frame, so nothing can be read there
    // before one has run.
    Run(1);
    EXPECT_EQ(backend().listener().position, Vector3(1, 2, 3));
    EXPECT_EQ(backend().listener().volume, 0.3f);
}

TEST_F(AudioSourceTest, ListenerStaticsStartEveryRunAtTheirDefaults) {
    AudioListener::volume = 0.2f;
    AudioListener::pause = true;
    // A new run puts back statics that would otherwise carry over from the run before.
    engine.StartRun(2);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
}

TEST_F(AudioSourceTest, PlayStateIsReadableButNeverWritten) {
    const FieldDesc* playing = TypeOf<AudioSource>().FindField("isPlaying");
    ASSERT_NE(playing, nullptr);
    source->Play();
    EXPECT_EQ(ToString(playing->get(source)), "true");
    // The field has a getter but refuses a write by returning false; tools stop the sound through
    // the Stop operation instead.
    EXPECT_FALSE(playing->set(source, Value(false)));
    EXPECT_TRUE(source->isPlaying());
    TypeOf<AudioSource>().FindOp("Stop")->call(source, Value());
    EXPECT_EQ(ToString(playing->get(source)), "false");
}

}  // namespace
