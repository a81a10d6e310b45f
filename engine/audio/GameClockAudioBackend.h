#pragma once
// Sound through a device, with the game's questions answered by the game's own clock. Whether
// a voice still plays and how far into its clip it is are what the game reads of sound (a
// barrel waits for its blast to finish, a one-shot's object goes when its clip ends); read from
// a device they would follow the device's timing, which no recording can replay. Here they
// come from a NullAudioBackend kept on the engine's real clock, as in a headless run, while the
// device only plays.
#include <memory>
#include <unordered_map>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

class GameClockAudioBackend : public AudioBackend {
public:
    explicit GameClockAudioBackend(std::unique_ptr<AudioBackend> device);

    VoiceId Play(const VoiceDesc& voice, double now) override;
    void Change(VoiceId id, const VoiceDesc& voice) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override { return clock_.IsPlaying(id); }
    float Time(VoiceId id) const override { return clock_.Time(id); }
    void SetListener(const ListenerDesc& listener) override;
    void Update(double now) override;

    AudioBackend& device() { return *device_; }

private:
    std::unique_ptr<AudioBackend> device_;
    NullAudioBackend clock_;
    std::unordered_map<VoiceId, VoiceId> onDevice_;  // the game's voice id -> the device's
};

}  // namespace engine
