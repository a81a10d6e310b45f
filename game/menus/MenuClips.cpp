#include "game/menus/MenuClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::Synth;
using engine::Wave;

constexpr float kBeat = 0.5f;  // s: 120 beats a minute

// One plucked note of the arpeggio.
Synth::Samples Pluck(int note, float seconds) {
    Synth::Samples s = Synth::Tone(Wave::Triangle, seconds, Synth::NoteHz(note));
    Synth::ApplyEnvelope(s, {0.005f, 0.12f, 0.35f, seconds * 0.5f});
    return s;
}

// A steady march in a minor key over four chords, two bars each, that loops without a seam:
// every voice starts and ends inside its own beat.
Synth::Samples Music() {
    static constexpr int kRoots[4] = {45, 41, 43, 40};  // A, F, G, E
    static constexpr int kChord[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
    Synth::Samples out = Synth::Silence(kBeat * 32);
    for (int bar = 0; bar < 8; ++bar) {
        const int chord = bar / 2;
        const int root = kRoots[chord];
        for (int beat = 0; beat < 4; ++beat) {
            const float at = (bar * 4 + beat) * kBeat;
            Synth::Samples bass = Synth::Tone(Wave::Sine, kBeat * 0.9f, Synth::NoteHz(root - 12));
            Synth::ApplyEnvelope(bass, {0.01f, 0.1f, 0.7f, 0.2f});
            Synth::MixInto(out, bass, 0.45f, at);
            for (int half = 0; half < 2; ++half) {
                const int step = (beat * 2 + half) % 3;
                Synth::MixInto(out, Pluck(root + 12 + kChord[chord][step], kBeat * 0.45f), 0.22f,
                               at + half * kBeat * 0.5f);
            }
            // A snare on the off beats keeps the march going.
            if (beat % 2 == 1) {
                Synth::Samples snare =
                    Synth::Noise(engine::NoiseColor::White, 0.12f, uint32_t(bar * 4 + beat), 4000);
                Synth::ApplyEnvelope(snare, {0.001f, 0.03f, 0.2f, 0.08f});
                Synth::MixInto(out, snare, 0.12f, at);
            }
        }
    }
    Synth::Normalize(out, 0.6f);
    return out;
}

Synth::Samples Click(float startHz, float endHz) {
    Synth::Samples s = Synth::Tone(Wave::Square, 0.07f, startHz, endHz);
    Synth::LowPass(s, 3000.0f);
    Synth::ApplyEnvelope(s, {0.002f, 0.02f, 0.4f, 0.04f});
    Synth::Gain(s, 0.5f);
    return s;
}

// Made when the menu first asks for them: a mission played alone never does.
void Add(const char* name, std::function<Synth::Samples()> make) {
    engine::AudioClip::CreateLater(name, std::move(make), Synth::kRate);
}

}  // namespace

void RegisterMenuClips() {
    Add("menu_music", Music);
    Add("menu_click_next", [] { return Click(900.0f, 1400.0f); });
    Add("menu_click_back", [] { return Click(1100.0f, 650.0f); });
}

}  // namespace game
