/*
 * Works out which input each action slot holds from the stored settings and the defaults, and
 * writes the player's changes back. Lookups go through Now, which has Read build the table again
 * once the store's change count has moved; Rebind and the resets only write settings and leave the
 * refresh to that count. Refusal is the one test of what may go into a slot, for stored values and
 * new ones alike. Read and Rebind both keep an input from sitting in two slots at once.
 */
#include "game/player/Bindings.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/settings/Settings.h"

namespace game::bindings {

using engine::Input;
using engine::Prefs;

namespace {

// Indexed by Slot. The main key has no suffix, so Fire is stored under "opt.bind.Fire" and its
// controller button under "opt.bind.Fire.pad".
constexpr std::string_view kSlotSuffix[kSlots] = {"", ".alt", ".pad"};
constexpr const char* kSwapSticks = "opt.bind.SwapSticks";

// Keys that do one thing whatever the bindings say.
const std::pair<std::string_view, std::string_view> kReserved[] = {
    {"Escape", "Escape is kept for the pause"}, {"PadStart", "Start is kept for the pause"},
    {"F3", "F3 is kept for the frame times"},   {"F9", "F9 is kept for marking the recording"},
    {"F12", "F12 is kept for screenshots"},
};

// What each slot holds, row by row as in Actions().
using Table = std::vector<std::array<std::string, kSlots>>;

// Each slot is a setting of the settings table (game/settings), read and checked as the
// settings page's own are; its default is the slot's default input.
const settings::Setting& SlotSetting(const Action& a, Slot slot) {
    settings::Setting shape{};
    shape.kind = settings::Kind::Text;
    shape.text = a.defaults[slot];
    return settings::Keyed(KeyOf(a.name, slot), shape);
}
const settings::Setting& SwapSticksSetting() {
    return settings::Keyed(kSwapSticks, settings::Switch({}, {}, false));
}

// The stored choices first, in the page's order, so an input stored twice stays with the
// first action; then the defaults of the slots with nothing usable stored, where still free.
Table Read() {
    const std::vector<Action>& actions = Actions();
    Table table(actions.size());
    // Marks the slots whose stored value was accepted, even where the table stays empty, so that
    // the second pass does not put a default back into them.
    std::vector<std::array<bool, kSlots>> chosen(actions.size());
    // Maps each input handed out so far to the action that has it. The names are views of the
    // literals in Actions(), so they outlive the map.
    std::map<std::string, std::string_view, std::less<>> holder;
    for (size_t i = 0; i < actions.size(); ++i) {
        for (int s = 0; s < kSlots; ++s) {
            const settings::Setting& setting = SlotSetting(actions[i], Slot(s));
            if (!Prefs::HasKey(setting.key)) continue;
            const std::string_view key = setting.key, fallback = actions[i].defaults[s];
            // Not text: logged by the settings, and the slot keeps its default as stored.
            const std::string input = settings::Text(setting);
            // A refused value leaves the slot unmarked, which lets the second pass give it the
            // default.
            if (std::string why = Refusal(Slot(s), input); !why.empty()) {
                engine::LogOnce("Controls: \"{}\" holds \"{}\": {}; {} is used", key, input, why,
                                DisplayName(fallback));
                continue;
            }
            // Set before the two checks below: a slot the player emptied, or one whose input an
            // earlier slot already holds, is to stay empty rather than fall back to its default.
            chosen[i][s] = true;
            if (input.empty()) continue;
            if (auto it = holder.find(input); it != holder.end()) {
                engine::LogOnce("Controls: \"{}\" holds {}, which already holds {}; left empty",
                                key, input, it->second);
                continue;
            }
            table[i][s] = input;
            holder.emplace(input, actions[i].name);
        }
    }
    // Defaults come second so that they cannot take an input the player chose elsewhere. With
    // Reload stored as "G" and nothing stored for Throw Grenade, the grenade's key slot ends up
    // empty, because its default "G" is already held.
    for (size_t i = 0; i < actions.size(); ++i) {
        for (int s = 0; s < kSlots; ++s) {
            const std::string_view d = actions[i].defaults[s];
            if (chosen[i][s] || d.empty()) continue;
            if (auto it = holder.find(d); it != holder.end()) {
                engine::LogOnce("Controls: {} holds {} as stored, so {} is left without it", d,
                                it->second, actions[i].name);
                continue;
            }
            table[i][s] = std::string(d);
            holder.emplace(std::string(d), actions[i].name);
        }
    }
    return table;
}

// The table as the store holds it now, worked out again only after the store changed: the
// prompts on screen ask for it every frame.
const Table& Now() {
    static Table table;
    // Empty until the first call, which therefore reads the store whatever its count is.
    static std::optional<uint64_t> seen;
    if (seen != engine::Store::Changes()) {
        table = Read();
        // Counted after Read, because the settings may set a bad value back while it is being
        // read; a count taken before would make the next call read again.
        seen = engine::Store::Changes();
    }
    return table;
}

// Returns the number of actions for an unknown name, so callers must compare before they index a
// row.
size_t RowOf(std::string_view action) {
    const std::vector<Action>& actions = Actions();
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].name == action) return i;
    return actions.size();
}

}  // namespace

// The order counts beyond the settings page: table rows follow it, and of two actions stored with
// the same input the earlier one keeps it. The name is part of the store key, so renaming an
// action loses its stored bindings. The defaults stand in Slot order, and none may appear twice,
// or the later slot would be left empty.
const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"Forward", "FORWARD", {"W", "UpArrow", ""}},
        {"Back", "BACK", {"S", "DownArrow", ""}},
        {"Left", "LEFT", {"A", "LeftArrow", ""}},
        {"Right", "RIGHT", {"D", "RightArrow", ""}},
        {"Fire", "FIRE", {"Mouse0", "", "PadRT"}},
        {"Zoom", "AIM", {"Mouse1", "", "PadLT"}},
        {"Reload", "RELOAD", {"R", "", "PadX"}},
        {"Jump", "JUMP", {"Space", "", "PadA"}},
        {"Crouch", "CROUCH", {"C", "", "PadB"}},
        {"Prone", "PRONE", {"Z", "", ""}},
        {"Sprint", "RUN", {"LeftShift", "", "PadL3"}},
        {"Throw Grenade", "GRENADE", {"G", "", "PadLB"}},
        {"Melee Attack", "MELEE", {"V", "", "PadRB"}},
        {"Use", "USE", {"F", "", "PadR3"}},
        {"Lean Left", "LEAN LEFT", {"Q", "", ""}},
        {"Lean Right", "LEAN RIGHT", {"E", "", ""}},
        {"Fire Mode", "FIRE MODE", {"B", "", ""}},
        {"Bullet Time", "SLOW MOTION", {"T", "", ""}},
        {"Select Next Weapon", "NEXT GUN", {"", "", "PadY"}},
        {"Select Previous Weapon", "PREVIOUS GUN", {"", "", "PadBack"}},
        {"Holster Weapon", "HOLSTER", {"H", "", ""}},
        {"Select Next Grenade", "NEXT GRENADE", {"X", "", ""}},
        {"Select Weapon 1", "GUN 1", {"Alpha1", "", ""}},
        {"Select Weapon 2", "GUN 2", {"Alpha2", "", ""}},
        {"Select Weapon 3", "GUN 3", {"Alpha3", "", ""}},
        {"Select Weapon 4", "GUN 4", {"Alpha4", "", ""}},
        {"Select Weapon 5", "GUN 5", {"Alpha5", "", ""}},
        {"Select Weapon 6", "GUN 6", {"Alpha6", "", ""}},
        {"Select Weapon 7", "GUN 7", {"Alpha7", "", ""}},
        {"Select Weapon 8", "GUN 8", {"Alpha8", "", ""}},
        {"Select Weapon 9", "GUN 9", {"Alpha9", "", ""}},
        {"Select Weapon 0", "GUN 10", {"Alpha0", "", ""}},
    };
    return actions;
}

const Action* Find(std::string_view action) {
    const size_t row = RowOf(action);
    return row < Actions().size() ? &Actions()[row] : nullptr;
}

std::string KeyOf(std::string_view action, Slot slot) {
    return fmt::format("opt.bind.{}{}", action, kSlotSuffix[slot]);
}

// An unknown action gives the same empty text as a slot that holds nothing.
std::string InputOf(std::string_view action, Slot slot) {
    const size_t row = RowOf(action);
    return row < Actions().size() ? Now()[row][slot] : std::string();
}

std::vector<std::string> ActionsOf(std::string_view input) {
    // These two are refused as bindings, so the table cannot name their action.
    if (input == "Escape" || input == "PadStart") return {"Pause"};
    std::vector<std::string> out;
    const Table& table = Now();
    for (size_t i = 0; i < table.size(); ++i)
        for (const std::string& held : table[i])
            if (held == input) out.emplace_back(Actions()[i].name);
    return out;
}

// Empty input passes first, since that is how a slot is cleared. Reserved keys are tested before
// the device, so "PadStart" offered to a keyboard slot is answered with its being kept for the
// pause.
std::string Refusal(Slot slot, std::string_view input) {
    if (input.empty()) return {};
    for (auto& [key, why] : kReserved)
        if (key == input) return std::string(why);
    if (!Input::IsKeyName(input)) return fmt::format("there is no key named {}", input);
    const bool pad = Input::IsPadKey(input);
    if (slot == kPad && !pad) return fmt::format("{} is not on the controller", input);
    if (slot != kPad && pad) return fmt::format("{} is a controller button", DisplayName(input));
    return {};
}

// Everything that can be refused is tested before the first write, so a refused change leaves the
// store as it was. Binding what the slot already holds counts as done and writes nothing.
Change Rebind(std::string_view action, Slot slot, std::string_view input) {
    Change change;
    const size_t row = RowOf(action);
    if (row == Actions().size()) {
        change.refusal = fmt::format("there is no action named {}", action);
        return change;
    }
    change.refusal = Refusal(slot, input);
    if (!change.refusal.empty()) return change;
    // A copy, so the search below sees the bindings as they stood before any write.
    Table table = Now();
    const std::string previous = table[row][slot];
    change.done = true;
    if (previous == input) return change;
    // Clearing a slot displaces nobody; without the test for empty input, every empty slot would
    // match it.
    for (size_t i = 0; i < table.size() && !input.empty(); ++i) {
        for (int s = 0; s < kSlots; ++s) {
            if (table[i][s] != input) continue;
            change.displaced = Actions()[i].name;
            change.displacedSlot = Slot(s);
            change.displacedGets = previous;
            // The two slots swap. Binding Reload's "R" slot to "G" writes "R" to Throw Grenade
            // here and "G" to Reload below. The previous input suits the other slot, because
            // Refusal keeps keyboard and controller inputs apart.
            settings::SetText(SlotSetting(Actions()[i], Slot(s)), previous);
        }
    }
    settings::SetText(SlotSetting(Actions()[row], slot), std::string(input));
    return change;
}

void ResetToDefaults() {
    for (const Action& a : Actions())
        for (int s = 0; s < kSlots; ++s) settings::Reset(SlotSetting(a, Slot(s)));
    settings::Reset(SwapSticksSetting());
}

bool SticksSwapped() {
    return settings::On(SwapSticksSetting());
}

void SetSticksSwapped(bool swapped) {
    settings::Set(SwapSticksSetting(), swapped ? 1 : 0);
}

void AddSettings() {
    // Called only for its effect: asking for a setting is what adds it to the table, so the result
    // is dropped.
    for (const Action& a : Actions())
        for (int s = 0; s < kSlots; ++s) SlotSetting(a, Slot(s));
    SwapSticksSetting();
}

std::string DisplayName(std::string_view input) {
    static const std::map<std::string_view, std::string_view, std::less<>> names = {
        {"LeftShift", "Left Shift"},
        {"RightShift", "Right Shift"},
        {"LeftControl", "Left Ctrl"},
        {"RightControl", "Right Ctrl"},
        {"LeftAlt", "Left Alt"},
        {"RightAlt", "Right Alt"},
        {"UpArrow", "Up"},
        {"DownArrow", "Down"},
        {"LeftArrow", "Left"},
        {"RightArrow", "Right"},
        {"Mouse0", "Mouse Left"},
        {"Mouse1", "Mouse Right"},
        {"Mouse2", "Mouse Middle"},
        {"PadBack", "Back"},
        {"PadStart", "Start"},
    };
    if (input.empty()) return "-";
    // Special names go first, then the prefixes are cut: "Alpha7" shows as "7" and "PadRT" as
    // "RT". Anything else is shown as it is.
    if (auto it = names.find(input); it != names.end()) return std::string(it->second);
    if (input.substr(0, 5) == "Alpha") return std::string(input.substr(5));
    if (input.substr(0, 3) == "Pad") return std::string(input.substr(3));
    return std::string(input);
}

}  // namespace game::bindings
