/*
 * Turns a source's fields and calls into backend voices and remembers the ids of those it started.
 * At most one is the main voice, which carries `clip`; one-shots run beside it. Voices begin in
 * Start, which also hands the source to AudioSystem. From then on AudioSystem calls Sync each tick
 * to push changed fields and Prune to forget voices that have ended, until none is left.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.base<Behaviour>()
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .field("music", &AudioSource::music)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause);
    // Play state, for tools: read-only, so it is never authored or copied.
    t.property("isPlaying", &AudioSource::isPlaying);
    t.property("time", &AudioSource::time);
}

bool AudioSource::CanPlay(const AudioClip* c, const char* what) const {
    if (!c) {
        Log("AudioSource on '{}': {} without a clip", gameObject()->name, what);
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log("AudioSource on '{}': {} refused, the source is disabled", gameObject()->name, what);
        return false;
    }
    return true;
}

VoiceDesc AudioSource::Desc(const Voice& v, const AudioClip* c) const {
    VoiceDesc d;
    d.clip = c;
    const float mix = music ? AudioSystem::musicVolume : AudioSystem::effectsVolume;
    // Volume 0.5, a one-shot scale of 2 and an effects mix of 0.8 give 0.8. Muting sends 0 but
    // leaves the voice running, so unmuting picks the sound up further along.
    d.volume = mute ? 0.0f : volume * v.volumeScale * mix;
    d.pitch = pitch;
    // One-shots do not loop even when the source does: nothing but Stop would end them.
    d.loop = v.main && loop;
    d.spatialBlend = spatialBlend;
    d.minDistance = minDistance;
    d.maxDistance = maxDistance;
    d.position = transform()->position();
    d.ignoreListenerPause = ignoreListenerPause;
    return d;
}

VoiceId AudioSource::Start(const AudioClip* c, float volumeScale, bool main) {
    Voice v{0, volumeScale, main};
    v.id = AudioSystem::Backend().Play(Desc(v, c), Engine::Current().realTime());
    // An id of 0 means the backend started nothing, so the source is not tracked and no listener
    // hears of it.
    if (v.id) {
        voices_.push_back(v);
        AudioSystem::Track(this);
        // Told last, when the voice is already in `voices_`, so a listener that queries or stops
        // the source finds it there.
        AudioSystem::TellStarted(*this, *c);
    }
    return v.id;
}

const AudioSource::Voice* AudioSource::mainVoice() const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.main; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioSource::Play() {
    AudioClip* c = clip.get();
    if (!CanPlay(c, "Play")) return;
    // The paused flag covers the whole source, so held one-shots resume too. Left set, it would
    // make isPlaying false while the new voice sounds.
    if (paused_) UnPause();
    if (const Voice* m = mainVoice()) {
        AudioSystem::Backend().Stop(m->id);
        // `m` points into `voices_`, so its distance from the start is the index to erase. The
        // backend is told first, because erasing invalidates `m`.
        voices_.erase(voices_.begin() + (m - voices_.data()));
    }
    Start(c, 1.0f, true);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    AudioClip* c = oneShot.get();
    if (CanPlay(c, "PlayOneShot")) Start(c, volumeScale, false);
}

void AudioSource::Stop() {
    for (const Voice& v : voices_) AudioSystem::Backend().Stop(v.id);
    voices_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    for (const Voice& v : voices_) AudioSystem::Backend().SetPaused(v.id, true);
    // Without voices there is nothing to hold, and a flag set here would hide a later one-shot
    // from isPlaying.
    paused_ = !voices_.empty();
}

void AudioSource::UnPause() {
    for (const Voice& v : voices_) AudioSystem::Backend().SetPaused(v.id, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    AudioBackend& b = AudioSystem::Backend();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return b.IsPlaying(v.id); });
}

float AudioSource::time() const {
    const Voice* m = mainVoice();
    return m ? AudioSystem::Backend().Time(m->id) : 0.0f;
}

void AudioSource::Sync() const {
    // Change ignores the clip, so none is passed. The volume scale comes from the voice, which
    // keeps a one-shot's own loudness as the fields change.
    for (const Voice& v : voices_) AudioSystem::Backend().Change(v.id, Desc(v, nullptr));
}

bool AudioSource::Prune() {
    AudioBackend& b = AudioSystem::Backend();
    std::erase_if(voices_, [&](const Voice& v) { return !b.IsPlaying(v.id); });
    // The pause ends with the last voice, or the next one-shot would count as paused.
    if (voices_.empty()) paused_ = false;
    return !voices_.empty();
}

void AudioSource::OnEnable() {
    // Testing the clip here keeps a source without one from logging a line whenever it is enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

AudioSource* AudioSource::PlayClipAtPoint(const Ref<AudioClip>& sound, const Vector3& position,
                                          float soundVolume) {
    if (!sound) {
        Log("PlayClipAtPoint without a clip");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
    {
        // Built before it wakes, so the source plays the clip as it is enabled.
        Engine::BuildScope scope(engine);
        go = GameObject::Create("One shot audio");
        go->transform()->SetPosition(position);
        source = go->AddComponent<AudioSource>();
        source->clip = sound;
        source->volume = soundVolume;
        source->spatialBlend = 1.0f;
        source->temporary_ = true;
    }
    engine.Activate(go);
    // Play may have been refused or the backend may have returned 0. Such a source was not
    // tracked, so Tick would not come to destroy its object.
    if (!source->isPlaying()) Object::Destroy(go);
    return source;
}

}  // namespace engine
