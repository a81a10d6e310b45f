#pragma once
// Full-screen colour overlays that clear away: the level's fade in from black and the pain
// flash.
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

// Shows `overlay` in `from` and takes its alpha down to 0 over `seconds` of game time, then
// hides it. Run it with StartRoutine on the behaviour that owns the effect; a missing overlay
// ends at once.
engine::Routine FadeToClear(engine::Ref<engine::Image> overlay, engine::Color from, float seconds);

}  // namespace game
