/*
 * Starts a one-shot clip, then sets blend, pitch and range on the source it gets back; without a
 * clip or a source it stops there.
 */
#include "game/common/SoundAt.h"

#include "engine/audio/AudioSource.h"

namespace game {

void PlaySoundAt(const engine::Ref<engine::AudioClip>& clip, const engine::Vector3& position,
                 float volume, float spatialBlend) {
    if (!clip) return;
    engine::AudioSource* source = engine::AudioSource::PlayClipAtPoint(clip, position, volume);
    if (!source) return;
    source->spatialBlend = spatialBlend;
    source->pitch = 1.0f;
    source->minDistance = 1.0f;
    source->maxDistance = 500.0f;
}

}  // namespace game
