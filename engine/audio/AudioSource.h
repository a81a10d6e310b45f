#pragma once
// A sound emitter. Its clip plays on the real clock: a stopped or slowed game clock does not
// hold or stretch it, while the listener's pause does (unless ignoreListenerPause). A clip
// that does not loop ends after length / |pitch| seconds.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    ENGINE_TYPE(AudioSource);

    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // play the clip whenever the source is enabled
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool ignoreListenerPause = false;
    bool music = false;  // follows the music volume of the player's mix, not the effects'

    // Starts the clip from its beginning; a missing clip or a disabled source logs a line.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` over whatever plays, without changing `clip`. Volume scales above 1 are
    // allowed (game code compensates low source volumes with them).
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    // True while the clip or a one-shot plays; false while paused.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    // Plays `sound` at `position` on a new object that is destroyed once the sound has ended.
    static AudioSource* PlayClipAtPoint(const Ref<AudioClip>& sound, const Vector3& position,
                                        float soundVolume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id;
        float volumeScale;
        bool main;  // the clip's voice, as opposed to a one-shot
    };
    bool CanPlay(const AudioClip* c, const char* what) const;
    VoiceDesc Desc(const Voice& v, const AudioClip* c) const;
    VoiceId Start(const AudioClip* c, float volumeScale, bool main);
    // Brings the backend up to date with fields changed since the last frame.
    void Sync() const;
    // Forgets finished voices; false when none is left.
    bool Prune();
    const Voice* mainVoice() const;

    std::vector<Voice> voices_;
    bool paused_ = false;
    bool tracked_ = false;
    bool temporary_ = false;  // made by PlayClipAtPoint
};

}  // namespace engine
