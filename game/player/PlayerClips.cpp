/*
 * Builds the player's sounds from tones and filtered noise and registers each as an audio clip
 * under a fixed name. The helpers return plain samples, shaped by an envelope and then set to a
 * level, and Add hands them to the engine. Noise takes a fixed seed from the caller.
 */
#include "game/player/PlayerClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::Envelope;
using engine::Synth;
using engine::Wave;

// A voiced grunt: a gliding saw under breathy noise.
Synth::Samples Grunt(float seconds, float startHz, float endHz, uint32_t seed) {
    // The low pass comes before the mix, so it dulls the saw but leaves the noise its own 2500 Hz
    // limit. Normalising last sets the level after the envelope has changed it.
    Synth::Samples s = Synth::Tone(Wave::Saw, seconds, startHz, endHz);
    Synth::LowPass(s, 1200.0f);
    Synth::MixInto(s, Synth::Noise(engine::NoiseColor::White, seconds, seed, 2500.0f), 0.25f);
    Synth::ApplyEnvelope(s, {0.01f, 0.08f, 0.6f, seconds * 0.5f});
    Synth::Normalize(s, 0.8f);
    return s;
}

// Air through the mouth, or water over it.
Synth::Samples Breath(float seconds, float lowPassHz, uint32_t seed, const Envelope& env) {
    Synth::Samples s = Synth::Noise(engine::NoiseColor::Brown, seconds, seed, lowPassHz);
    Synth::ApplyEnvelope(s, env);
    Synth::Normalize(s, 0.7f);
    return s;
}

// Each note gets half the time, 0.15 s of a 0.3 s chime. The envelope is applied after joining, so
// both notes share one rise and fall.
Synth::Samples Chime(float seconds, int note, int secondNote) {
    Synth::Samples s = Synth::Tone(Wave::Sine, seconds * 0.5f, Synth::NoteHz(note));
    s = Synth::Concat(s, Synth::Tone(Wave::Sine, seconds * 0.5f, Synth::NoteHz(secondNote)));
    Synth::ApplyEnvelope(s, {0.005f, 0.05f, 0.7f, seconds * 0.3f});
    Synth::Gain(s, 0.6f);
    return s;
}

// The pitch glides from startHz to endHz, so swapping the two reverses the direction.
Synth::Samples Sweep(float seconds, float startHz, float endHz) {
    Synth::Samples s = Synth::Tone(Wave::Triangle, seconds, startHz, endHz);
    Synth::ApplyEnvelope(s, {0.05f, 0.1f, 0.8f, seconds * 0.4f});
    Synth::Gain(s, 0.5f);
    return s;
}

// The noise covers only 0.4 of the length, 0.12 s of a 0.3 s thud, and leaves the falling tone to
// ring out alone.
Synth::Samples Thud(float seconds, uint32_t seed) {
    Synth::Samples s = Synth::Tone(Wave::Sine, seconds, 120.0f, 45.0f);
    Synth::MixInto(s, Synth::Noise(engine::NoiseColor::Brown, seconds * 0.4f, seed, 600.0f), 0.5f);
    Synth::ApplyEnvelope(s, {0.002f, 0.06f, 0.3f, seconds * 0.6f});
    Synth::Normalize(s, 0.9f);
    return s;
}

void Add(const char* name, Synth::Samples samples) {
    engine::AudioClip::Create(name, std::move(samples), Synth::kRate);
}

}  // namespace

// Content looks the clips up by these names, so renaming one breaks its users. The noisy clips use
// different seeds, 11 to 18, to keep their noise distinct.
void RegisterPlayerClips() {
    Add("player_pain_little", Grunt(0.25f, 320.0f, 260.0f, 11));
    Add("player_pain_big", Grunt(0.5f, 260.0f, 150.0f, 12));
    Add("player_pain_drown", Breath(0.6f, 500.0f, 13, {0.02f, 0.1f, 0.5f, 0.3f}));
    Add("player_die", Grunt(1.0f, 240.0f, 90.0f, 14));
    Add("player_die_drown", Breath(1.2f, 400.0f, 15, {0.05f, 0.2f, 0.6f, 0.6f}));
    Add("player_bullet_time_enter", Sweep(0.8f, 600.0f, 120.0f));
    Add("player_bullet_time_exit", Sweep(0.6f, 120.0f, 600.0f));
    Add("player_jump", Breath(0.2f, 1500.0f, 16, {0.01f, 0.05f, 0.4f, 0.1f}));
    Add("player_land", Thud(0.3f, 17));
    Add("player_catch_breath", Breath(1.5f, 900.0f, 18, {0.2f, 0.3f, 0.6f, 0.6f}));
    Add("health_pickup", Chime(0.3f, 72, 79));
    Add("health_full", Chime(0.3f, 67, 60));
}

}  // namespace game
