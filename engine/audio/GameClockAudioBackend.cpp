#include "engine/audio/GameClockAudioBackend.h"

namespace engine {

GameClockAudioBackend::GameClockAudioBackend(std::unique_ptr<AudioBackend> device)
    : device_(std::move(device)) {}

VoiceId GameClockAudioBackend::Play(const VoiceDesc& voice, double now) {
    const VoiceId id = clock_.Play(voice, now);
    if (id == 0) return 0;
    // A device out of voices stays silent; the game's voice plays on regardless.
    if (const VoiceId sounding = device_->Play(voice, now)) onDevice_[id] = sounding;
    return id;
}

void GameClockAudioBackend::Change(VoiceId id, const VoiceDesc& voice) {
    clock_.Change(id, voice);
    if (auto it = onDevice_.find(id); it != onDevice_.end()) device_->Change(it->second, voice);
}

void GameClockAudioBackend::SetPaused(VoiceId id, bool paused) {
    clock_.SetPaused(id, paused);
    if (auto it = onDevice_.find(id); it != onDevice_.end()) device_->SetPaused(it->second, paused);
}

void GameClockAudioBackend::Stop(VoiceId id) {
    clock_.Stop(id);
    if (auto it = onDevice_.find(id); it != onDevice_.end()) {
        device_->Stop(it->second);
        onDevice_.erase(it);
    }
}

void GameClockAudioBackend::SetListener(const ListenerDesc& listener) {
    clock_.SetListener(listener);
    device_->SetListener(listener);
}

void GameClockAudioBackend::Update(double now) {
    clock_.Update(now);
    device_->Update(now);
    // The game is done with voices its clock has finished; the device lets their last moment
    // of sound play out on its own.
    std::erase_if(onDevice_, [&](const auto& entry) { return !clock_.IsPlaying(entry.first); });
}

}  // namespace engine
