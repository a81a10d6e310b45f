#pragma once
// The one sound output of the program and the per-frame work of sound: bringing the backend's
// voices up to date with their sources and the listener, letting it advance its clock, and
// forgetting (or destroying, for PlayClipAtPoint) sources whose voices have finished.
//
// That work runs on the engine's `render` hook, the one place after LateUpdate, so it sees
// the poses the frame ended with. The hook is put in the first time a source plays or a
// listener is enabled in an engine, so no front end or test has to remember to install it.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;
class AudioListener;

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

private:
    static void Hook();
};

}  // namespace engine
