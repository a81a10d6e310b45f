#include "game/mission/MissionClips.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::Synth;
using engine::Wave;

constexpr float kBar = 2.0f;  // seconds; four bars make one loop

// A low drone with a slow minor figure over it, soft enough to sit under the level's sounds.
Synth::Samples Theme() {
    const int roots[] = {45, 41, 43, 40};           // A, F, G, E
    const int figure[] = {0, 3, 7, 12, 7, 3, 0, 7};  // minor arpeggio, eighths of a bar
    Synth::Samples theme = Synth::Silence(kBar * 4);
    for (int bar = 0; bar < 4; ++bar) {
        Synth::Samples drone = Synth::Tone(Wave::Saw, kBar, Synth::NoteHz(roots[bar]));
        Synth::LowPass(drone, 400.0f);
        Synth::ApplyEnvelope(drone, {0.3f, 0.2f, 0.8f, 0.4f});
        Synth::MixInto(theme, drone, 0.35f, kBar * float(bar));
        for (int step = 0; step < 8; ++step) {
            const float at = kBar * (float(bar) + float(step) / 8.0f);
            Synth::Samples note =
                Synth::Tone(Wave::Triangle, kBar / 8.0f, Synth::NoteHz(roots[bar] + 24 + figure[step]));
            Synth::ApplyEnvelope(note, {0.01f, 0.05f, 0.5f, 0.1f});
            Synth::MixInto(theme, note, 0.2f, at);
        }
    }
    Synth::Normalize(theme, 0.6f);
    return theme;
}

// Two soft low thumps, lub-dub.
Synth::Samples Heartbeat() {
    Synth::Samples beat = Synth::Silence(0.5f);
    for (float at : {0.0f, 0.16f}) {
        Synth::Samples thump = Synth::Tone(Wave::Sine, 0.12f, 70.0f, 45.0f);
        Synth::ApplyEnvelope(thump, {0.005f, 0.04f, 0.3f, 0.06f});
        Synth::MixInto(beat, thump, at == 0 ? 1.0f : 0.7f, at);
    }
    Synth::Normalize(beat, 0.8f);
    return beat;
}

}  // namespace

void RegisterMissionClips() {
    engine::AudioClip::Create("cutscene_music", Theme(), Synth::kRate);
    engine::AudioClip::Create("heartbeat", Heartbeat(), Synth::kRate);
}

}  // namespace game
