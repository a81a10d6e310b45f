#pragma once
// Sound through the sound device, on OpenAL Soft: each voice is one OpenAL source playing the
// clip's samples from a buffer made the first time the clip plays. Positions are turned from
// our left-handed space (+Z forward) into OpenAL's right-handed one by mirroring Z. Positioned
// voices fade with the inverse-distance rule between their min and max distance.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
public:
    // Null, with `why`, when there is no sound device.
    static std::unique_ptr<OpenAlBackend> Open(std::string* why);
    ~OpenAlBackend() override;

    VoiceId Play(const VoiceDesc& voice, double now) override;
    void Change(VoiceId id, const VoiceDesc& voice) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    float Time(VoiceId id) const override;
    void SetListener(const ListenerDesc& listener) override;
    void Update(double now) override;

    int voiceCount() const { return int(voices_.size()); }
    std::string deviceName() const;

private:
    OpenAlBackend() = default;
    struct Voice {
        ALuint source = 0;
        bool paused = false;  // by its own source, apart from the listener's pause
        bool ignoreListenerPause = false;
    };
    ALuint BufferFor(const AudioClip& clip);
    ALuint TakeSource();
    void Release(Voice& v);
    void Apply(const Voice& v, const VoiceDesc& d);
    void ApplyPause(const Voice& v);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unordered_map<uint64_t, ALuint> buffers_;  // by the clip's instance id
    std::map<VoiceId, Voice> voices_;
    std::vector<ALuint> spare_;
    int sources_ = 0;
    VoiceId nextId_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace engine
