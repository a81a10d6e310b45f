/*
 * Plays no sound but moves each voice's position along with the clock it is given. A voice is in
 * the list for just as long as it plays, so IsPlaying is a mere lookup. Play appends a voice,
 * Change and SetPaused alter it, and Update advances it and removes it at its end.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Frame times are sums of floats; a clip that ends on a frame boundary ends on that frame.
constexpr double kEndSlack = 1e-6;
}  // namespace

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                               [](const Voice& v, VoiceId x) { return v.id < x; });
    return it != voices_.end() && it->id == id ? &*it : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

VoiceId NullAudioBackend::Play(const VoiceDesc& voice, double now) {
    if (!voice.clip) return 0;
    Voice v{nextId_++, voice.clip->length};
    // Starts counting from now; from 0, the first Update would add the clock's whole past.
    v.clock = now;
    voices_.push_back(v);
    Change(v.id, voice);
    return v.id;
}

void NullAudioBackend::Change(VoiceId id, const VoiceDesc& voice) {
    if (Voice* v = Find(id)) {
        v->pitch = voice.pitch;
        v->loop = voice.loop;
        v->ignoreListenerPause = voice.ignoreListenerPause;
    }
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->paused = paused;
}

void NullAudioBackend::Stop(VoiceId id) {
    if (const Voice* v = Find(id)) voices_.erase(voices_.begin() + (v - voices_.data()));
}

float NullAudioBackend::Time(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? float(v->time) : 0.0f;
}

void NullAudioBackend::Update(double now) {
    for (Voice& v : voices_) {
        double elapsed = now - v.clock;
        // Moved on for held voices too, so the time spent paused is not added once they resume.
        v.clock = now;
        if (v.paused || (listener_.paused && !v.ignoreListenerPause)) continue;
        // The sign of the pitch does not matter: at 2 or -2 a one-second clip lasts half a second.
        // At 0 the position stands still.
        v.time += elapsed * std::fabs(v.pitch);
        if (v.time + kEndSlack < v.length) continue;
        // A one-second loop at 1.25 goes on from 0.25. A loop of zero length has nothing to wrap
        // by, so it ends.
        if (v.loop && v.length > 0)
            v.time = std::fmod(v.time, v.length);
        else
            v.id = 0;  // finished; removed below
    }
    std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
}

}  // namespace engine
