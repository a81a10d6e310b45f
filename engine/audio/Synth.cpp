/*
 * Makes mono sample buffers from waves or seeded noise, then shapes, mixes and joins them. Tone
 * and Noise create a buffer, and most of the others change one in place. No state is kept between
 * calls, so equal arguments give equal samples. Buffers do not carry their rate, so each step on a
 * sound must be given the same one.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// xorshift32: tiny, and the same on every platform.
struct NoiseSource {
    uint32_t state;
    // A state of 0 would stay 0 through every shift and xor, so seed 0 is swapped for a fixed
    // non-zero value.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales the 32-bit range to [-1, 1]: the largest state divides to 2 and gives 1.
        return float(double(state) / 2147483647.5 - 1.0);
    }
};

float WaveAt(Wave wave, double phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(kTwoPi * phase));
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return float(2.0 * phase - 1.0);
        case Wave::Triangle:
            return float(1.0 - 4.0 * std::fabs(phase - 0.5));
    }
    return 0.0f;
}

// With attack and decay of 0.1 and sustain 0.5, t = 0.15 gives 0.75. An attack or decay of 0 is
// skipped, so nothing divides by it. The release multiplies whatever level was reached, so a sound
// shorter than its attack still fades out.
float EnvelopeAt(const Envelope& env, float t, float total) {
    float level = env.sustain;
    if (t < env.attack)
        level = t / env.attack;
    else if (t < env.attack + env.decay)
        level = 1.0f - (1.0f - env.sustain) * (t - env.attack) / env.decay;
    float left = total - t;
    if (env.release > 0 && left < env.release) level *= std::max(0.0f, left / env.release);
    return level;
}
}  // namespace

int Synth::SampleCount(float seconds, int rate) {
    // Written as a negation so that NaN also gives 0 samples.
    if (!(seconds > 0) || rate <= 0) return 0;
    return int(std::lround(double(seconds) * rate));
}

Synth::Samples Synth::Silence(float seconds, int rate) {
    return Samples(size_t(SampleCount(seconds, rate)), 0.0f);
}

Synth::Samples Synth::Tone(Wave wave, float seconds, float startHz, float endHz, int rate) {
    Samples out(size_t(SampleCount(seconds, rate)));
    if (out.empty()) return out;
    // A floor of 1 Hz keeps the ratio below finite and above zero.
    startHz = std::max(startHz, 1.0f);
    endHz = std::max(endHz, 1.0f);
    // The pitch glides by the same factor each sample: a multiplication where a power of the
    // whole glide per sample made up most of the game's start-up.
    const double step = std::pow(double(endHz) / startHz, 1.0 / double(out.size()));
    double hz = startHz, phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = WaveAt(wave, phase);
        phase += hz / rate;
        // Brings the phase back into [0, 1) for WaveAt, even when one step covers several cycles.
        if (phase >= 1) phase -= std::floor(phase);
        // Gliding from 440 to 880 over 4 samples multiplies by about 1.19 each time. The last
        // sample uses about 740, and 880 falls just past the end.
        hz *= step;
    }
    return out;
}

Synth::Samples Synth::Noise(NoiseColor color, float seconds, uint32_t seed, float lowPassHz,
                            int rate) {
    Samples out(size_t(SampleCount(seconds, rate)));
    NoiseSource noise(seed);
    float brown = 0;
    for (float& s : out) {
        float white = noise.Next();
        if (color == NoiseColor::White) {
            s = white;
            continue;
        }
        // A leaky sum of white noise: falls off like brown noise and never drifts away.
        brown = (brown + 0.02f * white) / 1.02f;
        s = brown * 3.5f;
    }
    if (lowPassHz > 0) LowPass(out, lowPassHz, rate);
    // The leaky sum stays within [-1, 1], but 3.5 times it may not.
    Clip(out);
    return out;
}

void Synth::LowPass(Samples& s, float cutoffHz, int rate) {
    if (cutoffHz <= 0 || rate <= 0) return;
    // The share of the gap to the input closed per sample: about 0.25 for 1000 Hz at 22050. Higher
    // cutoffs bring it nearer 1, which lets the input through unchanged.
    float a = float(1.0 - std::exp(-kTwoPi * cutoffHz / rate));
    float y = 0;
    for (float& x : s) {
        y += a * (x - y);
        x = y;
    }
}

void Synth::ApplyEnvelope(Samples& s, const Envelope& env, int rate) {
    if (rate <= 0) return;
    // The release is timed from the end of the buffer as it is now, so samples appended later are
    // not part of the fade.
    float total = float(s.size()) / float(rate);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= EnvelopeAt(env, float(i) / float(rate), total);
}

void Synth::Gain(Samples& s, float gain) {
    for (float& x : s) x *= gain;
}

void Synth::Normalize(Samples& s, float peak) {
    float loudest = 0;
    for (float x : s) loudest = std::max(loudest, std::fabs(x));
    // A silent buffer has no peak to scale and would divide by zero. A loudest sample of 0.25 and
    // a peak of 0.9 give a gain of 3.6.
    if (loudest > 0) Gain(s, peak / loudest);
}

void Synth::Clip(Samples& s) {
    for (float& x : s) x = std::clamp(x, -1.0f, 1.0f);
}

void Synth::MixInto(Samples& a, const Samples& b, float gain, float offsetSeconds, int rate) {
    size_t offset = size_t(SampleCount(offsetSeconds, rate));
    // `a` grows to hold the end of `b` but never shrinks. The sums are not limited, so they may
    // leave [-1, 1] until Clip or Normalize is called.
    if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) a[offset + i] += b[i] * gain;
}

Synth::Samples Synth::Concat(const Samples& a, const Samples& b) {
    Samples out(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

float Synth::NoteHz(int note) {
    // Twelve equal steps double the frequency: 69 gives 440, 81 gives 880 and 57 gives 220.
    return float(440.0 * std::pow(2.0, (note - 69) / 12.0));
}

}  // namespace engine
