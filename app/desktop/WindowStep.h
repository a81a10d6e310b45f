#pragma once
// One turn of the window's loop for the game, the same in a session and in its replays: the
// game's sound is held while a full-screen ad is up and given back after it, and the game runs
// a frame of `dt`, or, under the ad, stands still while only the ads network's clock and the
// sound move on. True when the game ran its frame.
#include "app/Program.h"

namespace app::desktop {

class AdsOverlay;

bool StepWindowGame(Program& program, AdsOverlay& ads, float dt);

}  // namespace app::desktop
