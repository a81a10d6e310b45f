/*
 * Holds the program's backend, the current listener, the sources with voices and the callbacks for
 * started clips in one shared State. Sources enter through Track, and Hook puts Tick on the
 * current engine's render hooks. Each Tick sends the listener and the sources' fields to the
 * backend, advances it, and then drops the sources whose voices have ended.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::vector<Ref<AudioSource>> tracked;
    Ref<AudioListener> listener;
    std::map<int, AudioSystem::Started> started;
    int nextStarted = 0;
};

// Never destroyed: sources stop their voices in OnDisable, which may run while a static engine
// is torn down at exit, after function-local statics are gone.
State& S() {
    static State* state = new State();
    return *state;
}

ListenerDesc CurrentListener() {
    ListenerDesc d;
    // Without a listener the ears stay at the origin, unrotated; volume and pause still apply.
    if (AudioListener* l = S().listener.get()) {
        d.position = l->transform()->position();
        d.rotation = l->transform()->rotation();
    }
    d.volume = AudioListener::volume * AudioSystem::masterVolume;
    d.paused = AudioListener::pause;
    return d;
}
}  // namespace

AudioBackend& AudioSystem::Backend() {
    return *S().backend;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Ids belong to the backend that gave them out. Kept, they could match unrelated voices in the
    // new one.
    for (auto& ref : S().tracked) {
        if (AudioSource* s = ref.get()) {
            s->voices_.clear();
            s->paused_ = false;
            s->tracked_ = false;
        }
    }
    S().tracked.clear();
    S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Track(AudioSource* source) {
    // The flag keeps a source from being listed twice, so it must be cleared wherever a source
    // leaves the list.
    if (source->tracked_) return;
    source->tracked_ = true;
    S().tracked.emplace_back(source);
    Hook();
}

void AudioSystem::SetListener(AudioListener* listener) {
    S().listener = listener;
    Hook();
}

void AudioSystem::ClearListener(AudioListener* listener) {
    // If another listener was enabled in the meantime, it keeps its place.
    if (S().listener == listener) S().listener = nullptr;
}

void AudioSystem::Tick() {
    AudioBackend& b = Backend();
    b.SetListener(CurrentListener());
    for (auto& ref : S().tracked)
        if (AudioSource* s = ref.get()) s->Sync();
    b.Update(Engine::Current().realTime());
    // Runs after Update, so a voice that ended in this tick is dropped in the same tick.
    // References whose source is gone go too.
    std::erase_if(S().tracked, [](Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        if (!s) return true;
        if (s->Prune()) return false;
        s->tracked_ = false;
        if (s->temporary_) Object::Destroy(s->gameObject());
        return true;
    });
}

ListenerDesc AudioSystem::Listener() {
    return CurrentListener();
}

int AudioSystem::OnStart(Started started) {
    S().started[++S().nextStarted] = std::move(started);
    return S().nextStarted;
}

void AudioSystem::RemoveOnStart(int id) {
    S().started.erase(id);
}

void AudioSystem::TellStarted(const AudioSource& source, const AudioClip& clip) {
    // A copy: a listener may take itself off while it hears.
    const auto listeners = S().started;
    // Looking in the live map as well skips a callback that an earlier one removed during this
    // round.
    for (const auto& [id, started] : listeners)
        if (S().started.contains(id)) started(source, clip);
}

void AudioSystem::Hook() {
    if (!Engine::HasCurrent()) return;
    auto& hooks = Engine::Current().hooks.render;
    // std::function objects cannot be compared with each other, so the stored function pointer is.
    // This keeps Tick from being added twice to one engine.
    for (auto& h : hooks)
        if (auto f = h.target<void (*)()>(); f && *f == &AudioSystem::Tick) return;
    hooks.push_back(&AudioSystem::Tick);
}

}  // namespace engine
