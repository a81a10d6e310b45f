#pragma once
// The player's settings in the saved progress store. A value is always read bounded: one
// stored out of its range is read as the nearest value in it, one of another type (or not a
// number) as its default, each with one log line naming the key, what it held and what is
// used instead. A change is written at once and then told to every listener, so it takes
// effect without a restart. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/settings/Setting.h"

namespace game::settings {

// The value as the game uses it: a Number or Whole within its range, a Switch 0 or 1, a
// Choice an index into its choices. A Text setting reads its default.
float Value(const Setting& s);
int Whole(const Setting& s);
bool On(const Setting& s);
std::string Text(const Setting& s);

// Bounds `value` to the setting's range (a Whole, Switch or Choice to a whole number), writes
// it and tells the listeners; a value that is not a number is refused with a log line. Writing
// the value already stored tells nobody.
void Set(const Setting& s, float value);
void SetText(const Setting& s, std::string value);
// Back to its default, which is then no longer stored.
void Reset(const Setting& s);
// One step up (+1) or down (-1); a Choice goes round, a Switch flips.
void Step(const Setting& s, int direction);
// What the page shows: "1.5", "90", "ON", a choice's name, a text.
std::string Shown(const Setting& s);

// Every setting known by key: the game's own (Options.h) and those added by the parts that
// own them (the controls' bindings and on-screen layout). Adding a key twice keeps the first.
void Add(const Setting& s);
// A setting under a key made from names (a control's, an action's), shaped like `shape`: the
// first call keeps the key, adds the setting and returns it; later calls return the same one.
const Setting& Keyed(std::string key, const Setting& shape);
const Setting* Find(std::string_view key);
const std::vector<const Setting*>& All();

// Reads every stored setting once, bounding and logging what is wrong, and writes the bounded
// value back so the store holds it from then on. The program calls it when a run starts.
void CheckStored();

// Heard after every change, with the setting that changed. Keep the subscription as long as
// the listener lives: it stops listening when it goes.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(int id) : id_(id) {}
    Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

private:
    int id_ = 0;
};
[[nodiscard]] Subscription Listen(std::function<void(const Setting&)> listener);

}  // namespace game::settings
