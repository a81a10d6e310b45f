/*
 * Each call reads a saved integer, adds to it and writes the sum straight back.
 */
#include "game/progress/Coins.h"

#include "engine/store/Prefs.h"
#include "game/progress/Keys.h"

namespace game::coins {

using engine::Prefs;

void Pay(int amount) { Prefs::SetInt(keys::cash, Prefs::GetInt(keys::cash) + amount); }

void CountKill() { Prefs::SetInt(keys::Kill, Prefs::GetInt(keys::Kill) + 1); }

}  // namespace game::coins
