// The blast's sound: deep (most of its energy under 150 Hz, unlike a rifle's report), and still
// 1.6 s long, since a thrown grenade goes back to the pool when its blast has sounded.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/weapons/WeaponClips.h"

namespace combat_test {
namespace {

double LowShare(const engine::AudioClip& clip) {
    engine::Synth::Samples low = clip.samples;
    engine::Synth::LowPass(low, 150.0f, clip.frequency);
    double all = 0, under = 0;
    for (size_t i = 0; i < low.size(); ++i) {
        all += double(clip.samples[i]) * clip.samples[i];
        under += double(low[i]) * low[i];
    }
    return all > 0 ? under / all : 0;
}

TEST(WeaponClips, TheBlastIsDeepAndKeepsItsLength) {
    game::RegisterWeaponClips();
    const engine::AudioClip* blast = engine::AudioClip::Find("explosion");
    const engine::AudioClip* shot = engine::AudioClip::Find("shot_rifle");
    ASSERT_TRUE(blast && shot);
    EXPECT_NEAR(blast->length, 1.6f, 1.0f / engine::Synth::kRate);
    EXPECT_GT(LowShare(*blast), 0.5);
    EXPECT_LT(LowShare(*shot), LowShare(*blast) / 2);
}

}  // namespace
}  // namespace combat_test
