/*
 * Guards the integer balances and ownership flags that sellers keep in the prefs store. Spend and
 * Grant both read through Balance, so a value of the wrong type counts as 0 before either writes.
 * Balance and Owned only read and log.
 */
#include "game/progress/Shop.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace game::shop {

using engine::Prefs;

namespace {

// A key present but unreadable as an integer reads as either default.
bool WrongType(std::string_view key) {
    // A stored integer reads the same under both defaults; anything else falls back to 0 and then
    // to -1, so the two reads differ.
    return Prefs::HasKey(key) && Prefs::GetInt(key, 0) != Prefs::GetInt(key, -1);
}

}  // namespace

int Balance(std::string_view key, std::string_view who) {
    if (WrongType(key)) {
        engine::LogOnce("{}: \"{}\" is not a whole number; read as 0", who, key);
        return 0;
    }
    const int balance = Prefs::GetInt(key);
    if (balance < 0) engine::LogOnce("{}: \"{}\" holds {}; it buys nothing", who, key, balance);
    return balance;
}

bool Spend(std::string_view key, int price, std::string_view who) {
    if (price < 0) {
        engine::LogOnce("{}: price {} is below 0; not sold", who, price);
        return false;
    }
    const int balance = Balance(key, who);
    if (balance < price) return false;
    Prefs::SetInt(key, balance - price);
    return true;
}

int Grant(std::string_view key, int amount, std::string_view who) {
    const int balance = Balance(key, who);
    constexpr int kMost = std::numeric_limits<int>::max();
    int next = balance;
    if (amount > 0) {
        // Tested by subtraction because balance + amount could overflow before it was compared;
        // with amount above 0, kMost - amount cannot.
        if (balance > kMost - amount) {
            engine::LogOnce("{}: \"{}\" is full at {}", who, key, kMost);
            next = kMost;
        } else {
            next = balance + amount;
        }
    }
    Prefs::SetInt(key, next);
    return next;
}

bool Owned(std::string_view key, std::string_view who) {
    if (WrongType(key)) {
        engine::LogOnce("{}: \"{}\" is not a whole number; not owned", who, key);
        return false;
    }
    const int value = Prefs::GetInt(key);
    if (value != 0 && value != 1) engine::LogOnce("{}: \"{}\" holds {}; not owned", who, key, value);
    return value == 1;
}

}  // namespace game::shop
