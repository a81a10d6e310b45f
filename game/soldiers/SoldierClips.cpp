/*
 * Synthesises the soldiers' sounds at start-up from noise and tones instead of loading recordings.
 * Two recipes, one for boots and one for voices, build raw samples, and registration stores the
 * results as clips under fixed names.
 */
#include "game/soldiers/SoldierClips.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::Synth;

// A boot on the ground: a short thud of low noise.
Synth::Samples Step(uint32_t seed, float lowPassHz) {
    Synth::Samples s = Synth::Noise(engine::NoiseColor::Brown, 0.12f, seed, lowPassHz);
    Synth::ApplyEnvelope(s, {0.003f, 0.03f, 0.3f, 0.07f});
    // Normalising comes last because the envelope changes the level.
    Synth::Normalize(s, 0.6f);
    return s;
}

// A shouted syllable or two: a voiced saw gliding between pitches, muffled.
Synth::Samples Shout(float seconds, float startHz, float endHz, uint32_t seed) {
    Synth::Samples s = Synth::Tone(engine::Wave::Saw, seconds, startHz, endHz);
    Synth::LowPass(s, 1400.0f);
    Synth::MixInto(s, Synth::Noise(engine::NoiseColor::White, seconds, seed, 3000.0f), 0.15f);
    // The last envelope value follows the length: 0.2 for a 0.5 s shout, 0.28 for 0.7 s.
    Synth::ApplyEnvelope(s, {0.02f, 0.06f, 0.7f, seconds * 0.4f});
    Synth::Normalize(s, 0.8f);
    return s;
}

}  // namespace

void RegisterSoldierClips() {
    const float stepTones[] = {500.0f, 650.0f, 420.0f};
    // Names count from 1: i = 0 gives "soldier_step_1" with seed 51 and 500 Hz.
    for (int i = 0; i < 3; ++i)
        engine::AudioClip::Create("soldier_step_" + std::to_string(i + 1),
                                  Step(uint32_t(51 + i), stepTones[i]), Synth::kRate);
    engine::AudioClip::Create("soldier_taunt_1", Shout(0.5f, 180.0f, 140.0f, 61), Synth::kRate);
    engine::AudioClip::Create("soldier_taunt_2", Shout(0.7f, 150.0f, 190.0f, 62), Synth::kRate);
    Synth::Samples alert = Shout(0.25f, 220.0f, 260.0f, 63);
    // The second part starts at 260 Hz, where the first ended, so the pitch does not jump at the
    // join.
    alert = Synth::Concat(alert, Shout(0.35f, 260.0f, 170.0f, 64));
    engine::AudioClip::Create("soldier_alert", std::move(alert), Synth::kRate);
}

}  // namespace game
