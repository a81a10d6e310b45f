#pragma once
// The mission's side of what the combat layers report on the level (LevelContext): every body's
// kill on the kill statics of Vonk_GameScript and the kill's coins, the player's death on its
// result statics, a health pick-up and a spent grenade on the controller. Installed when the
// game's types are registered.
namespace game {

void ListenToCombat();

}  // namespace game
