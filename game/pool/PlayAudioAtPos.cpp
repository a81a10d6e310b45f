/*
 * Plays a clip at a point on a source from the level's pool, or on a separate one-shot source when
 * the pool yields none. Both kinds get the same settings, but only the pooled one is started and
 * timed for its return here.
 */
#include "game/pool/PlayAudioAtPos.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/common/LevelContext.h"
#include "game/pool/MirelObjectPool.h"
#include "game/pool/PooledObject.h"

namespace game {

namespace {
// Null sends the caller to the fallback, whether the pool, a free entry or the AudioSource is
// absent.
engine::AudioSource* PooledSource(const engine::Vector3& pos) {
    MirelObjectPool* pool = Level().pool.get();
    if (!pool) return nullptr;
    engine::GameObject* go =
        pool->SpawnPooledObj(kAudioPoolIndex, pos, engine::Quaternion(1, 0, 0, 0));
    if (!go) return nullptr;
    auto* source = go->GetComponent<engine::AudioSource>();
    if (!source)
        engine::Log("PlayAudioAtPos: pooled sound object '{}' has no AudioSource", go->name);
    return source;
}
}  // namespace

engine::AudioSource* PlayAudioAtPos::PlayClipAt(const engine::Ref<engine::AudioClip>& clip,
                                                const engine::Vector3& pos, float vol, float blend,
                                                float pitch, float minDist, float maxDist) {
    if (!clip) return nullptr;
    engine::AudioSource* source = PooledSource(pos);
    const bool pooled = source != nullptr;
    if (!pooled) source = engine::AudioSource::PlayClipAtPoint(clip, pos, vol);
    if (!source) return nullptr;
    source->clip = clip;
    source->spatialBlend = blend;
    source->minDistance = minDist;
    source->maxDistance = maxDist;
    source->volume = vol;
    source->pitch = pitch;
    if (!pooled) return source;
    source->Play();
    if (auto* pooledObject = source->GetComponent<PooledObject>()) {
        // Pitch changes the playing time: a 2 s clip at pitch 0.5 lasts 4 s. The absolute value
        // covers negative pitch, and the floor of 0.01 avoids dividing by zero.
        const float speed = std::fabs(pitch) > 0.01f ? std::fabs(pitch) : 0.01f;
        pooledObject->ReturnAfter(clip->length / speed, true);
    }
    return source;
}

}  // namespace game
