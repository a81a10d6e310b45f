/*
 * Reads, bounds, writes and announces the player's settings. Nothing here caches a value: a read
 * goes to engine::Prefs each time. Numbers come in through Read, which falls back to the default
 * or clamps, and go out through Set, which bounds, skips an unchanged value, writes and only then
 * tells the listeners, so a listener can already read the new value. Step ends in Set, and Shown
 * formats what the reads return. The registry of settings and the table of listeners are
 * function-local statics, built on first use.
 */
#include "game/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/settings/Options.h"

namespace game::settings {

using engine::Prefs;

namespace {

enum class Stored { Absent, Number, WrongType };

// The number stored for `s`, unbounded. A value of another type reads differently under two
// defaults; a float that is not a number counts as the wrong type too.
Stored ReadNumber(const Setting& s, float& out) {
    if (!Prefs::HasKey(s.key)) return Stored::Absent;
    if (s.storedAsFloat()) {
        const float a = Prefs::GetFloat(s.key, 0), b = Prefs::GetFloat(s.key, 1);
        if (a != b || std::isnan(a)) return Stored::WrongType;
        out = a;
    } else {
        // A stored 0 or -1 comes back the same under both defaults, so neither is mistaken for a
        // value of another type.
        const int a = Prefs::GetInt(s.key, 0), b = Prefs::GetInt(s.key, -1);
        if (a != b) return Stored::WrongType;
        out = float(a);
    }
    return Stored::Number;
}

// Rounds before clamping, so the result is both whole and in range: 117.6 for the field of view
// becomes 118, then 110.
float Bound(const Setting& s, float v) {
    if (s.kind != Kind::Number) v = std::round(v);
    return std::clamp(v, s.lowest(), s.highest());
}

std::string Number(const Setting& s, float v) {
    if (s.kind != Kind::Number) return fmt::format("{}", int(v));
    return fmt::format("{}", v);
}

const char* TypeName(const Setting& s) {
    return s.storedAsFloat() ? "a number" : s.storedAsText() ? "a text" : "a whole number";
}

// What the store holds under the key instead, for the log line.
const char* HeldName(std::string_view key) {
    // Tries whole number, then text; a value that agrees under neither pair of defaults is taken
    // for a float. Meant for a key that exists.
    if (Prefs::GetInt(key, 0) == Prefs::GetInt(key, -1)) return "a whole number";
    if (Prefs::GetString(key, "a") == Prefs::GetString(key, "b")) return "a text";
    return std::isnan(Prefs::GetFloat(key)) ? "NaN" : "a float";
}

// The bounded value, and whether the stored one had to be changed to get it.
float Read(const Setting& s, bool* wrong = nullptr) {
    float v = s.def;
    switch (ReadNumber(s, v)) {
        case Stored::Absent:
            return s.def;
        case Stored::WrongType:
            engine::LogOnce("settings: \"{}\" holds {}, not {}; its default {} is used", s.key,
                            HeldName(s.key), TypeName(s), Number(s, s.def));
            // The flag is only raised, never cleared, so the caller starts it at false.
            if (wrong) *wrong = true;
            return s.def;
        case Stored::Number:
            break;
    }
    const float bounded = Bound(s, v);
    if (bounded != v) {
        engine::LogOnce("settings: \"{}\" held {}; {} is used (it ranges from {} to {})", s.key,
                        v, Number(s, bounded), Number(s, s.lowest()), Number(s, s.highest()));
        if (wrong) *wrong = true;
    }
    return bounded;
}

std::string ReadText(const Setting& s, bool* wrong = nullptr) {
    if (!Prefs::HasKey(s.key)) return std::string(s.text);
    std::string a = Prefs::GetString(s.key, "a");
    if (a != Prefs::GetString(s.key, "b")) {
        engine::LogOnce("settings: \"{}\" holds {}, not {}; its default \"{}\" is used", s.key,
                        HeldName(s.key), TypeName(s), s.text);
        if (wrong) *wrong = true;
        return std::string(s.text);
    }
    return a;
}

// The int cast truncates, so `v` has to be whole already, as Bound leaves it for every kind but
// Number.
void Write(const Setting& s, float v) {
    if (s.storedAsFloat())
        Prefs::SetFloat(s.key, v);
    else
        Prefs::SetInt(s.key, int(v));
}

std::map<int, std::function<void(const Setting&)>>& Listeners() {
    static std::map<int, std::function<void(const Setting&)>> listeners;
    return listeners;
}

void Tell(const Setting& s) {
    // A copy: a listener may stop listening, or start another, while it hears.
    const auto listeners = Listeners();
    // Ids grow with each Listen, so listeners hear in the order they subscribed. The lookup in the
    // live table skips one removed earlier in this round; one added meanwhile first hears the next
    // change.
    for (const auto& [id, listener] : listeners)
        if (Listeners().contains(id)) listener(s);
}

std::vector<const Setting*>& Registry() {
    static std::vector<const Setting*> all(std::begin(opt::kAll), std::end(opt::kAll));
    return all;
}

}  // namespace

float Value(const Setting& s) {
    return s.storedAsText() ? s.def : Read(s);
}

int Whole(const Setting& s) {
    return int(std::lround(Value(s)));
}

bool On(const Setting& s) {
    return Whole(s) != 0;
}

std::string Text(const Setting& s) {
    return s.storedAsText() ? ReadText(s) : Shown(s);
}

void Set(const Setting& s, float value) {
    if (s.storedAsText()) return SetText(s, fmt::format("{}", value));
    // Clamping would let NaN through, since every comparison with it is false.
    if (std::isnan(value)) {
        engine::Log("settings: \"{}\" cannot be set to a value that is not a number", s.key);
        return;
    }
    const float bounded = Bound(s, value);
    float stored = 0;
    // Compares with the raw stored number, so an out-of-range one is still replaced. An absent key
    // is written even when the value equals the default.
    if (ReadNumber(s, stored) == Stored::Number && stored == bounded) return;
    Write(s, bounded);
    Tell(s);
}

void SetText(const Setting& s, std::string value) {
    if (!s.storedAsText()) {
        engine::Log("settings: \"{}\" takes {}, not a text", s.key, TypeName(s));
        return;
    }
    // Two defaults again: with one, a key of another type would seem to hold the text "a" already.
    if (Prefs::HasKey(s.key) && Prefs::GetString(s.key, "a") == value &&
        Prefs::GetString(s.key, "b") == value)
        return;
    Prefs::SetString(s.key, std::move(value));
    Tell(s);
}

void Reset(const Setting& s) {
    if (!Prefs::HasKey(s.key)) return;
    Prefs::DeleteKey(s.key);
    Tell(s);
}

void Step(const Setting& s, int direction) {
    const float now = Value(s);
    switch (s.kind) {
        case Kind::Switch:
            return Set(s, now != 0 ? 0 : 1);
        case Kind::Choice: {
            const int count = int(s.choices.size());
            if (count == 0) return;
            // Adding `count` keeps the index from going negative: with 4 choices, down from 0
            // gives -1, then 3.
            return Set(s, float(((int(now) + direction) % count + count) % count));
        }
        case Kind::Text:
            return;
        // The grid counts from zero, not from `min`: 1.04 stepped up by 0.1 lands on 1.1. Set
        // clamps a step past either end, which then changes nothing.
        default:
            // On the step's grid, so that steps of 0.1 never drift into 0.30000001.
            return Set(s, std::round((now + float(direction) * s.step) / s.step) * s.step);
    }
}

std::string Shown(const Setting& s) {
    switch (s.kind) {
        case Kind::Switch:
            return On(s) ? "ON" : "OFF";
        case Kind::Choice: {
            const size_t i = size_t(Whole(s));
            return i < s.choices.size() ? std::string(s.choices[i]) : std::string();
        }
        case Kind::Text:
            return ReadText(s);
        case Kind::Whole:
            return fmt::format("{}", Whole(s));
        case Kind::Number:
            break;
    }
    // Two decimals at most, and none that say nothing: "1.5", not "1.50".
    std::string shown = fmt::format("{:.2f}", Value(s));
    // The decimal point stops the trimming before the whole part: "10.00" becomes "10." and then
    // "10".
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

// Keeps the address, not a copy, so the setting must outlive every use of the registry.
void Add(const Setting& s) {
    if (!Find(s.key)) Registry().push_back(&s);
}

const Setting& Keyed(std::string key, const Setting& shape) {
    // A map's entries stay where they are, so each setting's view of its key holds.
    static std::map<std::string, Setting, std::less<>> made;
    auto it = made.find(key);
    if (it == made.end()) {
        it = made.emplace(std::move(key), shape).first;
        // The copied key still views the caller's characters, so it is pointed at the map's own
        // string before Add registers it. The label, choices and default text still view what
        // `shape` viewed.
        it->second.key = it->first;
        Add(it->second);
    }
    return it->second;
}

const Setting* Find(std::string_view key) {
    for (const Setting* s : Registry())
        if (s->key == key) return s;
    return nullptr;
}

const std::vector<const Setting*>& All() {
    return Registry();
}

void CheckStored() {
    // Repairs go straight to the store without telling listeners, as the value they read stays the
    // same. Absent keys stay absent.
    for (const Setting* s : Registry()) {
        bool wrong = false;
        if (s->storedAsText()) {
            const std::string text = ReadText(*s, &wrong);
            if (wrong) Prefs::SetString(s->key, text);
        } else {
            const float v = Read(*s, &wrong);
            if (wrong) Write(*s, v);
        }
    }
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Listeners().erase(id_);
        id_ = other.id_;
        // Leaves the moved-from subscription empty, so its destructor cannot remove the listener
        // that now belongs here.
        other.id_ = 0;
    }
    return *this;
}

Subscription::~Subscription() {
    if (id_ != 0) Listeners().erase(id_);
}

Subscription Listen(std::function<void(const Setting&)> listener) {
    // The first id handed out is 1, which leaves 0 to mean no subscription.
    static int next = 0;
    Listeners()[++next] = std::move(listener);
    return Subscription(next);
}

}  // namespace game::settings
