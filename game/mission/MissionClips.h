#pragma once
// The mission's own music, synthesised at start like every clip of the game.
namespace game {
// "cutscene_music": a slow, looping theme under the opening flyover; "heartbeat": the low-health
// heartbeat.
void RegisterMissionClips();
}  // namespace game
