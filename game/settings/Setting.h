#pragma once
// One setting of the player's: its key in the saved progress store, what the settings page
// calls it, and the values it may take. Every key starts with "opt.", which no key of the
// game's progress does, so the two never meet.
#include <span>
#include <string_view>

namespace game::settings {

enum class Kind {
    Number,  // a float between min and max, moved by step
    Whole,   // an int between min and max, moved by step
    Switch,  // an int, 0 off or 1 on
    Choice,  // an int, the index of one of `choices`
    Text,    // a string; `text` is its default (bindings, for instance)
};

struct Setting {
    std::string_view key;
    std::string_view label;
    Kind kind = Kind::Number;
    float def = 0;
    float min = 0;
    float max = 1;
    float step = 0.1f;
    std::span<const std::string_view> choices = {};
    std::string_view text = {};

    // Stored as a float (Number), as a string (Text) or as an int (the rest).
    bool storedAsFloat() const { return kind == Kind::Number; }
    bool storedAsText() const { return kind == Kind::Text; }
    // The range of the stored number; a Choice ranges over its choices.
    float lowest() const { return kind == Kind::Switch || kind == Kind::Choice ? 0 : min; }
    float highest() const;
};

inline float Setting::highest() const {
    switch (kind) {
        case Kind::Switch:
            return 1;
        case Kind::Choice:
            return choices.empty() ? 0 : float(choices.size() - 1);
        default:
            return max;
    }
}

// A Switch: off or on.
constexpr Setting Switch(std::string_view key, std::string_view label, bool on) {
    return {key, label, Kind::Switch, on ? 1.0f : 0.0f, 0, 1, 1};
}
// A Choice among `choices`, starting at `def`.
constexpr Setting Choice(std::string_view key, std::string_view label,
                         std::span<const std::string_view> choices, int def) {
    return {key, label, Kind::Choice, float(def), 0, 0, 1, choices};
}

}  // namespace game::settings
