/*
 * Builds the weapon and hit sounds from noise and tones at start-up instead of loading recordings.
 * Small recipes shape and mix the samples, and Add stores each result as a clip under the name it
 * is given. The noise seeds are fixed numbers, so the recipes take the same input on each run.
 */
#include "game/weapons/WeaponClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::NoiseColor;
using engine::Synth;
using engine::Wave;

// A report: a noise burst for the crack over a falling tone for the body of the shot.
Synth::Samples Shot(float seconds, float crackHz, float bodyHz, uint32_t seed) {
    // The body lasts 0.6 of the shot and falls to 0.4 of its pitch: for the pistol, 0.15 s from
    // 180 Hz down to 72 Hz. One envelope is laid over the mix so that crack and body fade
    // together, and the level is set last because mixing changes the peak.
    Synth::Samples s = Synth::Noise(NoiseColor::White, seconds, seed, crackHz);
    Synth::Samples body = Synth::Tone(Wave::Sine, seconds * 0.6f, bodyHz, bodyHz * 0.4f);
    Synth::MixInto(s, body, 0.6f);
    Synth::ApplyEnvelope(s, {0.001f, seconds * 0.2f, 0.35f, seconds * 0.6f});
    Synth::Normalize(s, 0.9f);
    return s;
}

// Metal on metal: short square clicks at the given offsets.
Synth::Samples Clicks(float seconds, std::initializer_list<float> at, float hz) {
    Synth::Samples s = Synth::Silence(seconds);
    for (float offset : at) {
        // A click lasts 0.03 s, so an offset should leave that much room before the end: the
        // reload's last one runs from 1.0 to 1.03 s of 1.2 s.
        Synth::Samples click = Synth::Tone(Wave::Square, 0.03f, hz, hz * 0.7f);
        Synth::ApplyEnvelope(click, {0.001f, 0.01f, 0.3f, 0.015f});
        Synth::MixInto(s, click, 0.7f, offset);
    }
    return s;
}

// A blast: a sharp crack, a deep thump falling away under it, and a long rumble of brown noise.
Synth::Samples Boom(float seconds, uint32_t seed) {
    Synth::Samples s = Synth::Noise(NoiseColor::Brown, seconds, seed, 420.0f);
    Synth::ApplyEnvelope(s, {0.004f, 0.3f, 0.45f, seconds * 0.65f});
    // Rumble, thump and crack get their own envelopes before mixing, because they die away at
    // different rates. For 1.6 s the thump lasts 0.88 s.
    Synth::Samples thump = Synth::Tone(Wave::Sine, seconds * 0.55f, 70.0f, 24.0f);
    Synth::ApplyEnvelope(thump, {0.002f, 0.15f, 0.6f, seconds * 0.35f});
    Synth::MixInto(s, thump, 1.2f);
    // The next seed keeps the crack's noise different from the rumble's.
    Synth::Samples crack = Synth::Noise(NoiseColor::White, 0.08f, seed + 1, 3000.0f);
    Synth::ApplyEnvelope(crack, {0.001f, 0.02f, 0.3f, 0.05f});
    Synth::MixInto(s, crack, 0.5f);
    Synth::Normalize(s, 1.0f);
    return s;
}

Synth::Samples Ping(float seconds, int note) {
    // The pitch glides up twelve notes, one octave, over the length of the sound.
    Synth::Samples s =
        Synth::Tone(Wave::Triangle, seconds, Synth::NoteHz(note), Synth::NoteHz(note + 12));
    Synth::ApplyEnvelope(s, {0.002f, 0.05f, 0.6f, seconds * 0.5f});
    Synth::Gain(s, 0.6f);
    return s;
}

Synth::Samples Cry(float seconds, uint32_t seed) {
    Synth::Samples s = Synth::Tone(Wave::Saw, seconds, 300.0f, 110.0f);
    // Filtered before the noise goes in, so that the breath keeps the higher frequencies the voice
    // loses.
    Synth::LowPass(s, 1000.0f);
    Synth::MixInto(s, Synth::Noise(NoiseColor::White, seconds, seed, 2000.0f), 0.2f);
    Synth::ApplyEnvelope(s, {0.02f, 0.1f, 0.6f, seconds * 0.5f});
    Synth::Normalize(s, 0.8f);
    return s;
}

void Add(const char* name, Synth::Samples samples) {
    engine::AudioClip::Create(name, std::move(samples), Synth::kRate);
}

}  // namespace

void RegisterWeaponClips() {
    // The longer a gun's report, the lower its body: from 0.15 s at 220 Hz for the SMG to 0.8 s at
    // 80 Hz for the sniper rifle.
    Add("shot_pistol", Shot(0.25f, 4000.0f, 180.0f, 31));
    Add("shot_revolver", Shot(0.4f, 3000.0f, 140.0f, 32));
    Add("shot_smg", Shot(0.15f, 5000.0f, 220.0f, 33));
    Add("shot_rifle", Shot(0.3f, 3500.0f, 150.0f, 34));
    Add("shot_shotgun", Shot(0.55f, 2000.0f, 100.0f, 35));
    Add("shot_sniper", Shot(0.8f, 2500.0f, 80.0f, 36));
    Add("weapon_reload", Clicks(1.2f, {0.05f, 0.5f, 1.0f}, 900.0f));
    Add("weapon_empty", Clicks(0.1f, {0.0f}, 1400.0f));
    Add("grenade_pull", Clicks(0.3f, {0.0f, 0.12f}, 2000.0f));
    Add("headshot", Ping(0.35f, 84));
    Add("explosion", Boom(1.6f, 37));
    Add("enemy_die", Cry(0.8f, 38));
    Add("gun_pickup", Ping(0.2f, 76));
}

}  // namespace game
