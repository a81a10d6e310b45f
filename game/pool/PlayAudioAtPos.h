#pragma once
// Positional one-shot sounds on pooled audio objects: the death cry, the headshot, the
// explosion. The object goes back to the pool when the clip has played.
#include "engine/audio/AudioSource.h"

namespace game {

struct PlayAudioAtPos {
    // Plays `clip` at `pos` and returns the source playing it; null when there is no clip.
    // Without a pool (a level without one, a test) the sound gets an object of its own.
    static engine::AudioSource* PlayClipAt(const engine::Ref<engine::AudioClip>& clip,
                                           const engine::Vector3& pos, float vol, float blend,
                                           float pitch, float minDist, float maxDist);
};

}  // namespace game
