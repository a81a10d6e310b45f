#pragma once
namespace game {
// Synthesises the sounds of the weapons, the hits and the explosions as named clips:
// "shot_pistol" ... "shot_sniper", "weapon_reload", "weapon_empty", "grenade_pull",
// "headshot", "explosion", "enemy_die", "gun_pickup".
void RegisterWeaponClips();
}  // namespace game
