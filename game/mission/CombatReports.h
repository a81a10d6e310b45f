#pragma once
// The mission's side of what the combat layers report: every body's kill (LevelContext::kills)
// on the kill statics of Vonk_GameScript and the kill's coins, and the rest
// (common/MissionListener.h) on the result statics and the controller's pick-up and grenade
// updates. Installed when the game's types are registered.
namespace game {

void ListenToCombat();

}  // namespace game
