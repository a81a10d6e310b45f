// The sound output on OpenAL Soft's null device (no sound card needed): voices end when their
// clip has played, the listener's pause holds them unless they ignore it, and Stop ends one.
// The device keeps real time, so the waits here are real.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr float kClipSeconds = 0.1f;

struct OpenAlBackendTest : ::testing::Test {
    std::unique_ptr<OpenAlBackend> out;
    AudioClip* clip = nullptr;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string why;
        out = OpenAlBackend::Open(&why);
        if (!out) GTEST_SKIP() << "OpenAL's null device: " << why;
        clip = AudioClip::Create("beep", std::vector<float>(size_t(kClipSeconds * 22050), 0.25f),
                                 22050);
    }

    VoiceId Play(bool ignorePause = false, bool loop = false) {
        VoiceDesc d;
        d.clip = clip;
        d.ignoreListenerPause = ignorePause;
        d.loop = loop;
        return out->Play(d, 0);
    }
    void Wait(float seconds) {
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
        out->Update(0);
    }
    void PauseListener(bool paused) {
        ListenerDesc l;
        l.paused = paused;
        out->SetListener(l);
    }
};

}  // namespace

TEST_F(OpenAlBackendTest, VoiceEndsAfterItsClipAndFreesItsSource) {
    VoiceId id = Play();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(out->IsPlaying(id));
    Wait(kClipSeconds * 4);
    EXPECT_FALSE(out->IsPlaying(id));
    EXPECT_EQ(out->voiceCount(), 0);
}

TEST_F(OpenAlBackendTest, ListenerPauseHoldsVoicesExceptThoseThatIgnoreIt) {
    VoiceId held = Play(), menu = Play(/*ignorePause=*/true);
    PauseListener(true);
    Wait(kClipSeconds * 4);
    EXPECT_TRUE(out->IsPlaying(held)) << "a paused voice is still playing";
    EXPECT_FALSE(out->IsPlaying(menu));
    PauseListener(false);
    Wait(kClipSeconds * 4);
    EXPECT_FALSE(out->IsPlaying(held));
}

TEST_F(OpenAlBackendTest, LoopPlaysOnUntilStopped) {
    VoiceId loop = Play(false, /*loop=*/true);
    Wait(kClipSeconds * 3);
    EXPECT_TRUE(out->IsPlaying(loop));
    out->Stop(loop);
    EXPECT_FALSE(out->IsPlaying(loop));
    EXPECT_EQ(out->Time(loop), 0.0f);
}
