#pragma once
// A one-shot sound at a point of the world, on an object of its own that goes when the sound
// ends: the player's jump, landing, breath and pick-up sounds.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace game {

// Pitch 1, heard from 1 to 500 units; `spatialBlend` 0 is flat (at the camera), 1 positioned.
// A missing clip plays nothing and says nothing: sounds are optional authoring.
void PlaySoundAt(const engine::Ref<engine::AudioClip>& clip, const engine::Vector3& position,
                 float volume, float spatialBlend);

}  // namespace game
