// Sound through a device with the game's questions answered by the game's clock: a voice ends
// when its clip would on that clock whatever the device says, a device that refuses a voice
// changes nothing the game sees, and what the game does to a voice reaches the device.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/GameClockAudioBackend.h"

namespace {

using namespace engine;

// A device that keeps every voice playing until stopped, and may refuse new ones.
struct Device : AudioBackend {
    std::vector<VoiceId> voices;
    VoiceId next = 100;
    bool refuse = false;
    int paused = 0;
    VoiceId Play(const VoiceDesc&, double) override {
        if (refuse) return 0;
        voices.push_back(next);
        return next++;
    }
    void Change(VoiceId, const VoiceDesc&) override {}
    void SetPaused(VoiceId, bool p) override { paused += p ? 1 : 0; }
    void Stop(VoiceId id) override { std::erase(voices, id); }
    bool IsPlaying(VoiceId id) const override {
        return std::find(voices.begin(), voices.end(), id) != voices.end();
    }
    float Time(VoiceId) const override { return 99; }
    void SetListener(const ListenerDesc&) override {}
    void Update(double) override {}
};

TEST(GameClockAudioBackend, TheGameHearsItsOwnClockWhileTheDevicePlays) {
    auto owned = std::make_unique<Device>();
    Device& device = *owned;
    GameClockAudioBackend sound(std::move(owned));
    AudioClip clip;
    clip.length = 1.0f;
    VoiceDesc voice;
    voice.clip = &clip;

    const VoiceId a = sound.Play(voice, 0.0);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(device.voices.size(), 1u);
    sound.Update(0.5);
    EXPECT_TRUE(sound.IsPlaying(a));
    EXPECT_FLOAT_EQ(sound.Time(a), 0.5f);
    sound.Update(1.0);
    EXPECT_FALSE(sound.IsPlaying(a)) << "the clip is over on the game's clock";
    EXPECT_EQ(device.voices.size(), 1u) << "the device lets its sound play out";

    device.refuse = true;
    const VoiceId b = sound.Play(voice, 1.0);
    EXPECT_NE(b, 0u);
    EXPECT_TRUE(sound.IsPlaying(b)) << "a silent device does not end the game's voice";
    device.refuse = false;

    const VoiceId c = sound.Play(voice, 1.0);
    sound.SetPaused(c, true);
    EXPECT_EQ(device.paused, 1);
    sound.Stop(c);
    EXPECT_FALSE(sound.IsPlaying(c));
    EXPECT_EQ(device.voices.size(), 1u) << "the stop reached the device";
}

}  // namespace
