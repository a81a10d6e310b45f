#pragma once
// What the gun and picture sellers share: reading a balance they may spend, a purchase that
// never costs less than the price, a grant that never wraps around, and an ownership key that
// counts only when it holds exactly 1. Stored values a seller cannot trust (negative, of the
// wrong type, an ownership value other than 0 or 1) are logged with the seller's name and
// never turn into coins or guns. Each distinct complaint is logged once in a program run.
#include <string_view>

namespace game::shop {

// The balance under `key`: a value stored as another type reads 0, a negative one stays as it
// is (it buys nothing); either is logged for `who`.
int Balance(std::string_view key, std::string_view who);

// Takes `price` from the balance under `key` when it holds at least that much and returns true;
// otherwise changes nothing and returns false. A negative price is an authoring fault: it is
// logged and refused, so no purchase ever adds coins.
bool Spend(std::string_view key, int price, std::string_view who);

// Adds `amount` (0 or more) to the balance under `key`, stopping at the largest balance a
// stored integer can hold. Returns the new balance.
int Grant(std::string_view key, int amount, std::string_view who);

// True when the key holds exactly 1. Any other stored value than 0 (or a value of another
// type) is logged for `who` and reads as not owned.
bool Owned(std::string_view key, std::string_view who);

}  // namespace game::shop
