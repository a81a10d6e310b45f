#pragma once
// The one sound output of the program and the per-frame work of sound: bringing the backend's
// voices up to date with their sources and the listener, letting it advance its clock, and
// forgetting (or destroying, for PlayClipAtPoint) sources whose voices have finished.
//
// That work runs on the engine's `render` hook, the one place after LateUpdate, so it sees
// the poses the frame ended with. The hook is put in the first time a source plays or a
// listener is enabled in an engine, so no front end or test has to remember to install it.
#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;
class AudioListener;
class AudioClip;

class AudioSystem {
public:
    static AudioBackend& Backend();
    // Replaces the output (null brings back the headless one). Voices of the old output are
    // dropped, so set it once at start.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);

    // A source that has voices, to keep in step every frame until they end.
    static void Track(AudioSource* source);
    static void SetListener(AudioListener* listener);
    static void ClearListener(AudioListener* listener);

    static void Tick();

    // The player's mix on top of the listener's volume: every voice times `masterVolume`,
    // a source marked `music` times `musicVolume`, every other one times `effectsVolume`.
    static inline float masterVolume = 1;
    static inline float musicVolume = 1;
    static inline float effectsVolume = 1;

    // Where the ears are (the listener's pose and volume, the pause flag).
    static ListenerDesc Listener();

    // Told of every clip a source starts, its own or a one-shot (captions listen). The id
    // returned takes the listener off again.
    using Started = std::function<void(const AudioSource&, const AudioClip&)>;
    static int OnStart(Started started);
    static void RemoveOnStart(int id);
    static void TellStarted(const AudioSource& source, const AudioClip& clip);

private:
    static void Hook();
};

}  // namespace engine
