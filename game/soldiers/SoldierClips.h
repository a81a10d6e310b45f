#pragma once

namespace game {
// Makes the soldiers' sounds as named clips: footsteps "soldier_step_1" to "_3", the taunts
// "soldier_taunt_1" and "_2", and the alert "soldier_alert".
void RegisterSoldierClips();
}  // namespace game
