#pragma once
// What the settings come to where the game uses them: the turn per unit of look input, the
// shortest frame under the cap, and the engine's sound mix and render quality, which follow
// the settings by themselves once Follow has run.
#include "game/settings/Setting.h"

namespace game::settings {

// The turn per unit of input on one axis of one device: its sensitivity, negative when the
// axis is inverted.
float Turn(const Setting& sensitivity, const Setting& invert);

// Seconds a frame lasts at least under the frame-rate cap; 0 when unlimited.
float MinFrameSeconds();

// Puts the engine's sound mix and render quality in line with the settings now and after
// every change, for the rest of the process. Safe to call more than once.
void Follow();

}  // namespace game::settings
