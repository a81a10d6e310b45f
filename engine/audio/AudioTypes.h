#pragma once

namespace engine {
// Makes the audio types (clips, sources, the listener) known by name.
void RegisterAudioTypes();
}  // namespace engine
