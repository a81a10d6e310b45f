#pragma once
// The menu's sounds, synthesised once per program: a looping music clip and the two clicks.
// Content reaches them as assets: {"asset": "menu_music"}, "menu_click_next",
// "menu_click_back".
namespace game {

void RegisterMenuClips();

}  // namespace game
