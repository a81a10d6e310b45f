#pragma once
// Sound output for headless runs: no device, only the voices' state, so that sources still
// finish when their clip would and runs stay deterministic (the clock is the engine's).
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    VoiceId Play(const VoiceDesc& voice, double now) override;
    void Change(VoiceId id, const VoiceDesc& voice) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override { return Find(id) != nullptr; }
    float Time(VoiceId id) const override;
    void SetListener(const ListenerDesc& listener) override { listener_ = listener; }
    void Update(double now) override;

    int voiceCount() const { return int(voices_.size()); }
    const ListenerDesc& listener() const { return listener_; }

private:
    struct Voice {
        VoiceId id;
        double length;
        double time = 0;   // seconds into the clip
        double clock = 0;  // the real clock when `time` was last brought up to date
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool ignoreListenerPause = false;
    };
    // Voices stay sorted by id (ids only grow), so lookups are a binary search.
    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id);

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    ListenerDesc listener_;
};

}  // namespace engine
