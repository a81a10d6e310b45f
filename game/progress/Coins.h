#pragma once
// Every coin the game pays, and the kill count that goes with them: the only writes of "cash"
// and "Kill" in the game.
namespace game::coins {

inline constexpr int kKillReward = 100;
inline constexpr int kWinReward = 500;  // a mission won

// Adds `amount` to the saved "cash".
void Pay(int amount);
// One more kill in the saved "Kill".
void CountKill();

}  // namespace game::coins
