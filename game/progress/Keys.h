#pragma once
// Every key the game keeps in the saved progress store, with the type it is read and written
// as. A key never written reads as 0, 0.0 or "". Keys are compared exactly, case included.
#include <fmt/format.h>

#include <string>

namespace game::keys {

enum class Type { Int, Float, String };

struct Key {
    const char* name;
    Type type;
};

// Progress, coins and counters.
inline constexpr const char* cash = "cash";
inline constexpr const char* TotalEarning = "TotalEarning";
inline constexpr const char* Kill = "Kill";
inline constexpr const char* Unlocked = "Unlocked";
inline constexpr const char* Unlocked1 = "Unlocked1";
inline constexpr const char* Gren = "Gren";
inline constexpr const char* GlobalKill = "GlobalKill";
inline constexpr const char* GlobalHeadShotGet = "GlobalHeadShotGet";

// Ownership of guns and pictures; the three gun sellers keep separate keys.
inline constexpr const char* Selected_Gun = "Selected_Gun";
inline constexpr const char* locks = "locks";
inline constexpr const char* Gun = "Gun";
inline constexpr const char* Selected_Image = "Selected_Image";

// Keys built from a prefix and a decimal index, no leading zeros, no separator.
inline std::string Unlock_Gun(int index) {
    return fmt::format("Unlock_Gun{}", index);
}
inline std::string Unlock_Image(int index) {
    return fmt::format("Unlock_Image{}", index);
}
// Six-slot shop ownership, slots 2 to 5.
inline std::string G(int slot) {
    return fmt::format("G{}", slot);
}
// Nine-gun carousel ownership: gun index 0..8 is "Gun1".."Gun9".
inline std::string GunOwned(int index) {
    return fmt::format("Gun{}", index + 1);
}

// Player, consent and settings.
inline constexpr const char* nameIs = "nameIs";
inline constexpr const char* agree = "agree";
inline constexpr const char* Volume = "Volume";  // float; presence is tested
inline constexpr const char* GameType = "Game Type";
// The player's controls keep keys of their own: "opt.bind.*" (game/player/Bindings.h) and
// "opt.touch.*" (game/player/TouchLayout.h).

// Main menu bookkeeping.
inline constexpr const char* firstattempt = "firstattempt";
inline constexpr const char* Firstattemp = "Firstattemp";
inline constexpr const char* FirstAttempt = "FirstAttempt";
inline constexpr const char* nextClick = "nextClick";
inline constexpr const char* levelsUnLocked = "levelsUnLocked";
inline constexpr const char* gunsUnLocked = "gunsUnLocked";
inline constexpr const char* envstart = "envstart";
inline constexpr const char* Arabic = "Arabic";
inline constexpr const char* City = "City";
inline constexpr const char* Desert = "Desert";
inline constexpr const char* Ship = "Ship";
inline constexpr const char* DefaultEnv = "DefaultEnv";

// Level-selection panel bookkeeping: the four groups' open counts and marked levels.
inline constexpr const char* unlocked = "unlocked";
inline constexpr const char* unlocked2 = "unlocked2";
inline constexpr const char* unlocked3 = "unlocked3";
inline constexpr const char* unlocked4 = "unlocked4";
inline constexpr const char* Level = "Level";
inline constexpr const char* Level1 = "Level1";
inline constexpr const char* Level2 = "Level2";
inline constexpr const char* Level3 = "Level3";
inline constexpr const char* firsttermexe = "firsttermexe";

// Every fixed key with its type (the prefixed families are listed by their functions above).
inline constexpr Key All[] = {
    {cash, Type::Int},
    {TotalEarning, Type::Int},
    {Kill, Type::Int},
    {Unlocked, Type::Int},
    {Unlocked1, Type::Int},
    {Gren, Type::Int},
    {GlobalKill, Type::Int},
    {GlobalHeadShotGet, Type::Int},
    {Selected_Gun, Type::Int},
    {locks, Type::Int},
    {"G2", Type::Int},
    {"G3", Type::Int},
    {"G4", Type::Int},
    {"G5", Type::Int},
    {Gun, Type::Int},
    {Selected_Image, Type::Int},
    {nameIs, Type::String},
    {agree, Type::Int},
    {Volume, Type::Float},
    {GameType, Type::Int},
    {firstattempt, Type::Int},
    {Firstattemp, Type::Int},
    {FirstAttempt, Type::Int},
    {nextClick, Type::Int},
    {levelsUnLocked, Type::Int},
    {gunsUnLocked, Type::Int},
    {envstart, Type::Int},
    {Arabic, Type::Int},
    {City, Type::Int},
    {Desert, Type::Int},
    {Ship, Type::Int},
    {DefaultEnv, Type::Int},
    {unlocked, Type::Int},
    {unlocked2, Type::Int},
    {unlocked3, Type::Int},
    {unlocked4, Type::Int},
    {Level, Type::Int},
    {Level1, Type::Int},
    {Level2, Type::Int},
    {Level3, Type::Int},
    {firsttermexe, Type::Int},
};

}  // namespace game::keys
