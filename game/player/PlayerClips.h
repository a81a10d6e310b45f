#pragma once
// The player's sounds, synthesised once per program so the game ships no sound files. Content
// reaches them as assets by name: {"asset": "player_pain_little"}.
namespace game {

void RegisterPlayerClips();

}  // namespace game
