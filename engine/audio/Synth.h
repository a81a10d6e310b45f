#pragma once
// A small synthesiser, so the game makes its sounds at start and ships no sound files. Every
// function is deterministic: the same arguments give the same samples, bit for bit (noise has
// its own seeded generator and never touches the game's random numbers).
//
//   auto shot = Synth::Noise(NoiseColor::White, 0.25f, 7, 3000.0f);
//   Synth::ApplyEnvelope(shot, {0.002f, 0.05f, 0.3f, 0.15f});
//   AudioClip::Create("shot_pistol", std::move(shot), Synth::kRate);
#include <cstdint>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Brown };

// Attack, decay and release in seconds; sustain is a level in [0, 1]. The release ends the
// sound: it takes the last `release` seconds.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
};

class Synth {
public:
    static constexpr int kRate = 22050;  // samples a second; plenty for game effects
    using Samples = std::vector<float>;

    static int SampleCount(float seconds, int rate = kRate);
    static Samples Silence(float seconds, int rate = kRate);
    // Full-scale tone gliding from startHz to endHz, evenly in pitch (exponentially in Hz).
    static Samples Tone(Wave wave, float seconds, float startHz, float endHz, int rate = kRate);
    // A steady tone. No rate here: Tone(w, s, 200, 800) must never read 800 as a rate.
    static Samples Tone(Wave wave, float seconds, float hz) {
        return Tone(wave, seconds, hz, hz, kRate);
    }
    // Noise in [-1, 1], low-passed when lowPassHz > 0.
    static Samples Noise(NoiseColor color, float seconds, uint32_t seed, float lowPassHz = 0,
                         int rate = kRate);

    static void LowPass(Samples& s, float cutoffHz, int rate = kRate);
    static void ApplyEnvelope(Samples& s, const Envelope& env, int rate = kRate);
    static void Gain(Samples& s, float gain);
    // Scales so that the loudest sample is `peak`; silence stays silent.
    static void Normalize(Samples& s, float peak = 1.0f);
    // Keeps every sample in [-1, 1].
    static void Clip(Samples& s);
    // Adds `b` × gain into `a` from offsetSeconds on, growing `a` to fit.
    static void MixInto(Samples& a, const Samples& b, float gain = 1.0f, float offsetSeconds = 0,
                        int rate = kRate);
    static Samples Concat(const Samples& a, const Samples& b);
    // Equal-tempered pitch of a note number (69 is A at 440 Hz).
    static float NoteHz(int note);
};

}  // namespace engine
