#pragma once
// The mission's side of what the combat layers report (common/MissionListener.h): the kill and
// result statics of Vonk_GameScript, the kill's coins, and the controller's pick-up and grenade
// updates. Installed once, when the game's types are registered.
namespace game {

void ListenToCombat();

}  // namespace game
