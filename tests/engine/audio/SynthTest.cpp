/*
 * Checks the synthesiser on raw samples, then the clips made from them. Tones and noise are judged
 * by measures that do not depend on exact sample values: peak, rising zero crossings and the mean
 * step between neighbours. The later tests shape and mix buffers in place, then register results
 * as assets, at once or as a recipe that runs on first lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Largest magnitude of either sign; an empty buffer gives 0.
float Peak(const Synth::Samples& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// Sign changes from negative to positive: one a cycle.
int RisingCrossings(const Synth::Samples& s, size_t from, size_t to) {
    // Each step looks back one sample, so counting starts at from + 1 and to is exclusive. A rise
    // out of exactly zero is not counted, so a wave that begins at zero can come out one short of
    // its cycles.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(Synth, SameArgumentsGiveTheSameSamples) {
    EXPECT_EQ(Synth::Tone(Wave::Saw, 0.3f, 200, 800), Synth::Tone(Wave::Saw, 0.3f, 200, 800));
    EXPECT_EQ(Synth::Noise(NoiseColor::Brown, 0.2f, 42, 900),
              Synth::Noise(NoiseColor::Brown, 0.2f, 42, 900));
    // The seed alone differs, so the generator must depend on it.
    EXPECT_NE(Synth::Noise(NoiseColor::White, 0.2f, 42), Synth::Noise(NoiseColor::White, 0.2f, 43));
}

TEST(Synth, LengthsFollowSecondsAndRate) {
    // Half a second at the default rate of 22050 samples a second is 11025 samples.
    EXPECT_EQ(Synth::Tone(Wave::Sine, 0.5f, 440).size(), 11025u);
    EXPECT_EQ(Synth::Noise(NoiseColor::White, 0.1f, 1, 0, 44100).size(), 4410u);
    EXPECT_EQ(Synth::Silence(2).size(), 44100u);
    // A negative duration, like the zero rate below, gives an empty buffer and not an error.
    EXPECT_TRUE(Synth::Tone(Wave::Square, -1, 440).empty());
    EXPECT_TRUE(Synth::Tone(Wave::Square, 1, 440, 440, 0).empty());
    EXPECT_EQ(Synth::Tone(Wave::Square, 1, 200, 800).size(), 22050u);  // 800 is a frequency
}

TEST(Synth, EveryWaveStaysAtFullScale) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        auto s = Synth::Tone(w, 0.1f, 300);
        EXPECT_LE(Peak(s), 1.0f);
        // The lower bound catches a wave that is too quiet, which the upper one would let through.
        EXPECT_GT(Peak(s), 0.95f);
    }
    // Noise is held to the upper bound alone, since random samples need not come near full scale.
    for (NoiseColor c : {NoiseColor::White, NoiseColor::Brown})
        EXPECT_LE(Peak(Synth::Noise(c, 0.5f, 9)), 1.0f);
}

TEST(Synth, ToneHasItsFrequencyAndSweepsFromStartToEnd) {
    auto steady = Synth::Tone(Wave::Sine, 1.0f, 440);
    EXPECT_NEAR(RisingCrossings(steady, 0, steady.size()), 440, 1);
    auto sweep = Synth::Tone(Wave::Sine, 1.0f, 100, 1600);
    size_t tenth = sweep.size() / 10;
    // The two counts tell the glide's shape: a sweep even in hertz would cover 100..250 Hz in the
    // first tenth, 17.5 cycles, and 1450..1600 Hz in the last, 152.5 cycles, both outside the
    // tolerances.
    int early = RisingCrossings(sweep, 0, tenth);
    int late = RisingCrossings(sweep, sweep.size() - tenth, sweep.size());
    // Even in pitch: the first tenth glides 100..132 Hz (11.5 cycles), the last 1213..1600 Hz
    // (139.7 cycles).
    EXPECT_NEAR(early, 11.5, 1.5);
    EXPECT_NEAR(late, 139.7, 2);
}

TEST(Synth, LowPassTakesTheEdgeOffNoise) {
    auto raw = Synth::Noise(NoiseColor::White, 0.5f, 3);
    // Same seed and length as the raw noise, so the 300 Hz filter is the one difference between
    // them.
    auto soft = Synth::Noise(NoiseColor::White, 0.5f, 3, 300);
    auto roughness = [](const Synth::Samples& s) {
        double sum = 0;
        for (size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
        return sum / double(s.size());
    };
    EXPECT_LT(roughness(soft), roughness(raw) * 0.2);
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
    // A square wave has a magnitude of about 1 throughout, so the magnitudes read below are the
    // envelope's own level.
    auto s = Synth::Tone(Wave::Square, 1.0f, 50);
    Synth::ApplyEnvelope(s, Envelope{0.1f, 0.1f, 0.5f, 0.2f});
    const int rate = Synth::kRate;
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_NEAR(std::fabs(s[rate / 20]), 0.5f, 0.01f);       // halfway up the attack
    EXPECT_NEAR(std::fabs(s[rate / 2]), 0.5f, 0.01f);        // sustain
    // Release takes the last 0.2 s, from 0.8 s on. At 0.9 s half of it has passed, so the sustain
    // of 0.5 is down to 0.25.
    EXPECT_NEAR(std::fabs(s[rate * 9 / 10]), 0.25f, 0.01f);  // halfway down the release
    EXPECT_LT(std::fabs(s.back()), 0.001f);
}

TEST(Synth, MixGrowsToFitAndAddsAtTheOffset) {
    Synth::Samples a(10, 0.25f);
    Synth::Samples b(10, 0.5f);
    // Offset 5 plus 10 samples needs 15, so a grows by 5. Where they overlap the sum is 0.25 + 0.5
    // * 0.5 = 0.5; past a's old end there is just 0.25.
    Synth::MixInto(a, b, 0.5f, 5.0f / Synth::kRate);
    ASSERT_EQ(a.size(), 15u);
    EXPECT_EQ(a[4], 0.25f);
    EXPECT_EQ(a[5], 0.5f);
    EXPECT_EQ(a[14], 0.25f);
    Synth::Normalize(a);
    EXPECT_EQ(Peak(a), 1.0f);
    EXPECT_EQ(Synth::Concat(b, b).size(), 20u);
    // Note 69 is 440 Hz, and twelve half steps up double it.
    EXPECT_NEAR(Synth::NoteHz(69 + 12), 880.0f, 1e-3f);
}

TEST(Synth, ClipsAreAssetsFoundByNameWithTheirLength) {
    LogSink::Get().SetEcho(false);
    AudioClip* clip =
        AudioClip::Create("shot_pistol", Synth::Tone(Wave::Saw, 0.25f, 300), Synth::kRate);
    EXPECT_EQ(Assets::Find<AudioClip>("shot_pistol"), clip);
    EXPECT_NEAR(clip->length, 0.25f, 1.0f / Synth::kRate);
    AudioClip* odd = AudioClip::Create("odd", Synth::Samples(100), 0);
    // A rate that is not positive is logged and replaced by the default, so the clip is still
    // made.
    EXPECT_EQ(odd->frequency, 22050);
    EXPECT_TRUE(LogSink::Get().Contains("AudioClip 'odd': frequency 0 is not positive"));
}

// A clip registered for later is synthesised once, when it is first looked for (a search of
// all clips counts); adding the clip itself throws the recipe away.
TEST(Synth, ClipsForLaterAreMadeOnceWhenFirstLookedFor) {
    int made = 0;
    // The recipes hold a reference to the local counter, so none may outlive this test: two are
    // run below and the third is dropped when its name is reused.
    auto tone = [&made] {
        ++made;
        return Synth::Tone(Wave::Sine, 0.5f, 440);
    };
    AudioClip::CreateLater("later_tone", tone, Synth::kRate);
    AudioClip::CreateLater("later_listed", tone, Synth::kRate);
    AudioClip::CreateLater("later_replaced", tone, Synth::kRate);
    EXPECT_EQ(made, 0);
    AudioClip* clip = AudioClip::Find("later_tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_NEAR(clip->length, 0.5f, 1.0f / Synth::kRate);
    EXPECT_EQ(AudioClip::Find("later_tone"), clip);
    // This must come before the search of all clips, which would otherwise run the recipe and
    // raise the count to 3.
    AudioClip* replaced = AudioClip::Create("later_replaced", Synth::Samples(10), Synth::kRate);
    const auto all = Assets::All(TypeOf<AudioClip>());
    EXPECT_EQ(made, 2);  // the listed one, not the replaced one
    EXPECT_NE(std::find(all.begin(), all.end(), AudioClip::Find("later_listed")), all.end());
    EXPECT_EQ(AudioClip::Find("later_replaced"), replaced);
    EXPECT_EQ(made, 2);
}

}  // namespace
