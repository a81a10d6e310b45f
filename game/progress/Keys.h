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
inline std::string Unlock_Gun(int index) { return fmt::format("Unlock_Gun{}", index); }
inline std::string Unlock_Image(int index) { return fmt::format("Unlock_Image{}", index); }
// Six-slot shop ownership, slots 2 to 5.
inline std::string G(int slot) { return fmt::format("G{}", slot); }
// Nine-gun carousel ownership: gun index 0..8 is "Gun1".."Gun9".
inline std::string GunOwned(int index) { return fmt::format("Gun{}", index + 1); }

// Player, consent and settings.
inline constexpr const char* nameIs = "nameIs";
inline constexpr const char* agree = "agree";
inline constexpr const char* Volume = "Volume";  // float; presence is tested
inline constexpr const char* GameType = "Game Type";

// Main menu bookkeeping.
inline constexpr const char* firstattempt = "firstattempt";
inline constexpr const char* Firstattemp = "Firstattemp";

// Every fixed key with its type (the prefixed families are listed by their functions above).
inline constexpr Key All[] = {
    {cash, Type::Int},           {TotalEarning, Type::Int},    {Kill, Type::Int},
    {Unlocked, Type::Int},       {Unlocked1, Type::Int},       {Gren, Type::Int},
    {GlobalKill, Type::Int},     {GlobalHeadShotGet, Type::Int}, {Selected_Gun, Type::Int},
    {locks, Type::Int},          {"G2", Type::Int},            {"G3", Type::Int},
    {"G4", Type::Int},           {"G5", Type::Int},            {Gun, Type::Int},
    {Selected_Image, Type::Int}, {nameIs, Type::String},       {agree, Type::Int},
    {Volume, Type::Float},       {GameType, Type::Int},        {firstattempt, Type::Int},
    {Firstattemp, Type::Int},
};

}  // namespace game::keys
