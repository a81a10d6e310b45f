#pragma once
// What sound sources ask of the sound output: start, change, pause and stop voices, know when
// a voice has finished, and hear from where. Headless runs use NullAudioBackend, which keeps
// only the state; the desktop plugs in one that plays through the sound device.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 is no voice

struct VoiceDesc {
    const AudioClip* clip = nullptr;  // read during the call only; ignored by Change
    float volume = 1;                 // mute and one-shot scale already applied
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;  // 0 flat, 1 fully positioned
    float minDistance = 1;
    float maxDistance = 500;
    Vector3 position{0, 0, 0};
    bool ignoreListenerPause = false;
};

struct ListenerDesc {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float volume = 1;
    bool paused = false;  // voices that do not ignore it hold their place
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `now` is the real clock in seconds (not game time: sound does not follow the time
    // scale). Returns 0 when the voice could not start.
    virtual VoiceId Play(const VoiceDesc& voice, double now) = 0;
    virtual void Change(VoiceId id, const VoiceDesc& voice) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    virtual void Stop(VoiceId id) = 0;
    // True from Play until the clip has played through (never, when looping) or Stop. A paused
    // voice is still playing.
    virtual bool IsPlaying(VoiceId id) const = 0;
    // Seconds into the clip; 0 for a voice that is not playing.
    virtual float Time(VoiceId id) const = 0;
    virtual void SetListener(const ListenerDesc& listener) = 0;
    // Once a frame, after the sources and the listener were brought up to date.
    virtual void Update(double now) = 0;
};

}  // namespace engine
