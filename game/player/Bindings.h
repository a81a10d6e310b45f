#pragma once
// The player's bindings: which keys, mouse buttons and controller buttons hold each input
// action the game reads. Every action has two keyboard-or-mouse slots and one controller slot,
// stored as the input's key name ("R", "Mouse1", "PadX") under "opt.bind.<action>",
// "opt.bind.<action>.alt" and "opt.bind.<action>.pad". An absent key means the default; an
// empty one, nothing. The store is read on every call, so a change is in force at once.
//
// Escape and the controller's Start always pause, and the window keeps F3, F9 and F12 for
// itself: none of them can be bound. Each slot is a setting of the settings table
// (game/settings), so a value that is not text is logged and set back to the default as every
// setting is. A stored binding the game cannot use otherwise (no such input, an input of the
// other device, a reserved key, an input already holding an earlier action) is logged once and
// its slot keeps its default, or stays empty when another action holds that default.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game::bindings {

enum Slot { kKey = 0, kAlt = 1, kPad = 2 };
constexpr int kSlots = 3;

struct Action {
    std::string_view name;   // the input action, as InputControl reads it
    std::string_view label;  // as the settings page shows it
    std::array<std::string_view, kSlots> defaults;
};

// The actions the player can bind, in the order the settings page lists them.
const std::vector<Action>& Actions();
const Action* Find(std::string_view action);

// The store key of one slot of an action.
std::string KeyOf(std::string_view action, Slot slot);
// What a slot holds now: a key name, or empty.
std::string InputOf(std::string_view action, Slot slot);
// The actions a key holds while it is down (the pause for Escape and Start).
std::vector<std::string> ActionsOf(std::string_view input);

// Whether `input` may go into `slot`: empty when it may, else why not, for the player.
std::string Refusal(Slot slot, std::string_view input);

struct Change {
    bool done = false;
    std::string refusal;  // when not done
    // The action that held the input before, and what it holds in that slot now (the bound
    // slot's previous input, or nothing): the two swap, so no input holds two actions.
    std::string displaced;
    Slot displacedSlot = kKey;
    std::string displacedGets;
};
// Binds `input` to `slot` of `action` and stores it.
Change Rebind(std::string_view action, Slot slot, std::string_view input);
// Every action back on its defaults, and the sticks too: the stored bindings are deleted.
void ResetToDefaults();

// The controller's sticks: the left one moves and the right one looks, unless the player
// swapped them ("opt.bind.SwapSticks" 1, a switch of the settings table).
bool SticksSwapped();
void SetSticksSwapped(bool swapped);

// Adds every slot and the sticks' switch to the settings table, so that the check of the
// stored settings when the game starts covers them too.
void AddSettings();

// How the game shows an input: "R", "Left Shift", "Mouse Left", "RT"; "-" for none.
std::string DisplayName(std::string_view input);

}  // namespace game::bindings
