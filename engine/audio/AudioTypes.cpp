#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    TypeOf<AudioClip>();
    TypeOf<AudioSource>();
    // Its statics take their defaults from here, so this runs before anything sets them.
    TypeOf<AudioListener>();
}

}  // namespace engine
