/*
 * Makes the listener enabled last the one AudioSystem hears from, and gives up that place when it
 * is disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::Describe(TypeInfo<AudioListener>& t) {
    t.base<Behaviour>().stat("volume", &AudioListener::volume).stat("pause", &AudioListener::pause);
}

void AudioListener::OnEnable() {
    AudioSystem::SetListener(this);
}
void AudioListener::OnDisable() {
    AudioSystem::ClearListener(this);
}

}  // namespace engine
