/*
 * Turns the game's state into a sorted list of (object, field, value) entries that can be hashed,
 * compared and stored as deltas. TakeSnapshot gathers scene objects, the registered types' statics
 * and the store's values, then sorts them and removes repeats. Differences and DeltaOf walk two
 * such lists side by side, and ApplyDelta turns the older list into the newer one. All of them
 * depend on the order that Before defines, and floats are compared by their bits throughout.
 */
#include "app/replay/StateSnapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "app/ScenarioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "game/damage/CharacterDamage.h"
#include "game/player/FPSPlayer.h"

namespace app::replay {

namespace {

// The one order for snapshots: by object, then by field. Sorting, both merge walks and the binary
// search in ApplyDelta must use the same one, or entries would be missed or paired wrongly.
bool Before(const StateEntry& a, const StateEntry& b) {
    return a.object != b.object ? a.object < b.object : a.field < b.field;
}

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// A bool is kept as int 0 or 1. A type that matches none of the cases is kept as its formatted
// text, so it is still compared, but only as closely as that text shows.
StateValue FromReflected(const engine::Value& v) {
    if (auto* b = v.as<bool>()) return int(*b);
    if (auto* i = v.as<int>()) return *i;
    if (auto* f = v.as<float>()) return *f;
    if (auto* s = v.as<std::string>()) return *s;
    if (auto* p = v.as<engine::Vector3>()) return *p;
    return scenario::Format(v);
}

// The objects worth following: the player, every soldier, and bodies thrown about loose
// (grenades, dropped guns). Ragdoll limbs follow their soldier and are left out.
void AddObjects(Snapshot& out) {
    std::map<std::string, int> seen;
    scenario::ForEachObject([&](engine::GameObject* go) {
        if (!go->activeInHierarchy()) return;
        auto* player = go->GetComponent<game::FPSPlayer>();
        // The player is never also treated as a soldier, so it gets one hitPoints entry at most.
        auto* soldier = player ? nullptr : go->GetComponent<game::CharacterDamage>();
        // A body counts as loose only when it has no parent.
        auto* body = go->transform()->parent() ? nullptr : go->GetComponent<engine::Rigidbody>();
        if (!player && !soldier && !body) return;
        // Three followed objects with the path "A" become "A", "A#2" and "A#3". Only active,
        // followed objects are counted, so when the first one goes, the others move up a name in
        // the next snapshot.
        std::string name = scenario::PathOf(go);
        // Copies of one template share a path; their order in the scene tells them apart.
        if (int n = seen[name]++) name += fmt::format("#{}", n + 1);
        out.push_back({name, "position", go->transform()->position()});
        if (player) out.push_back({name, "FPSPlayer.hitPoints", player->hitPoints});
        if (soldier) out.push_back({name, "CharacterDamage.hitPoints", soldier->hitPoints});
    });
}

void AddStatics(Snapshot& out) {
    for (const engine::TypeDesc* type : engine::TypeRegistry::Get().All())
        for (const engine::StatDesc& stat : type->stats)
            out.push_back({"static", type->name + "." + stat.name, FromReflected(stat.get())});
}

void AddStore(Snapshot& out, const engine::Store& store) {
    store.ForEach([&](const std::string& key, const engine::StoreValue& value) {
        std::visit([&](const auto& v) { out.push_back({"store", key, v}); }, value);
    });
}

}  // namespace

bool StateEntry::operator==(const StateEntry& o) const {
    return object == o.object && field == o.field && SameValue(value, o.value);
}

Snapshot TakeSnapshot(const engine::Store& store) {
    Snapshot s;
    AddObjects(s);
    AddStatics(s);
    AddStore(s, store);
    // Has to be stable: entries with equal keys stay in the order they were added, and unique then
    // keeps the first of them.
    std::stable_sort(s.begin(), s.end(), Before);
    // A type described twice under one name would repeat its statics; the first one counts.
    s.erase(std::unique(s.begin(), s.end(),
                        [](const StateEntry& a, const StateEntry& b) {
                            return a.object == b.object && a.field == b.field;
                        }),
            s.end());
    return s;
}

// Values of different kinds are never the same, so int 1 differs from float 1. Comparing bits
// makes a NaN equal to itself and 0.0 different from -0.0, in step with what HashOf mixes in.
bool SameValue(const StateValue& a, const StateValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return Bits(*f) == Bits(std::get<float>(b));
    if (auto* v = std::get_if<engine::Vector3>(&a)) {
        const engine::Vector3& w = std::get<engine::Vector3>(b);
        return Bits(v->x) == Bits(w.x) && Bits(v->y) == Bits(w.y) && Bits(v->z) == Bits(w.z);
    }
    return a == b;
}

uint64_t HashOf(const Snapshot& snapshot) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The product wraps around at 64 bits, which is well defined for unsigned numbers.
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // The closing zero byte is mixed in too; without it "ab" followed by "c" would hash like "a"
    // followed by "bc".
    auto text = [&](const std::string& s) { mix(s.data(), s.size() + 1); };
    for (const StateEntry& e : snapshot) {
        text(e.object);
        text(e.field);
        // Int 0 and float 0.0 have the same four bytes, and the kind keeps them apart. Since it is
        // the variant's index, reordering the alternatives of StateValue changes the hashes and
        // breaks the match with existing recordings.
        const unsigned char kind = static_cast<unsigned char>(e.value.index());
        mix(&kind, 1);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    text(v);
                else if constexpr (std::is_same_v<T, engine::Vector3>) {
                    const uint32_t bits[3] = {Bits(v.x), Bits(v.y), Bits(v.z)};
                    mix(bits, sizeof bits);
                } else if constexpr (std::is_same_v<T, float>) {
                    const uint32_t bits = Bits(v);
                    mix(&bits, 4);
                } else {
                    mix(&v, sizeof v);
                }
            },
            e.value);
    }
    return h;
}

std::string ToText(const StateValue& value) {
    struct Visitor {
        std::string operator()(int i) const { return std::to_string(i); }
        // Prints the shortest digits that read back as the same float, so two finite values that
        // differ in one bit still look different in a report.
        std::string operator()(float f) const { return fmt::format("{}", f); }
        // The quotes tell the text "1" from the number 1.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const engine::Vector3& v) const {
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
    };
    return std::visit(Visitor{}, value);
}

std::vector<Difference> Differences(const Snapshot& recorded, const Snapshot& replayed,
                                    size_t most) {
    std::vector<Difference> out;
    size_t i = 0, j = 0;
    const std::string none = "(none)";
    // Both lists must be sorted. For recorded A, B, D and replayed A, C, D, the walk pairs A,
    // reports B as missing from the replay, then C as missing from the recording, and pairs D
    // again. It stops early once `most` differences are found.
    while ((i < recorded.size() || j < replayed.size()) && out.size() < most) {
        const StateEntry* a = i < recorded.size() ? &recorded[i] : nullptr;
        const StateEntry* b = j < replayed.size() ? &replayed[j] : nullptr;
        if (a && b && a->object == b->object && a->field == b->field) {
            if (!SameValue(a->value, b->value))
                out.push_back({a->object, a->field, ToText(a->value), ToText(b->value)});
            ++i, ++j;
        } else if (a && (!b || Before(*a, *b))) {
            out.push_back({a->object, a->field, ToText(a->value), none});
            ++i;
        } else {
            out.push_back({b->object, b->field, none, ToText(b->value)});
            ++j;
        }
    }
    return out;
}

// `changed` holds new entries as well as altered ones, with their values in `to`; from an empty
// snapshot it is the whole of `to`. Applying the result to `from` gives `to`.
SnapshotDelta DeltaOf(const Snapshot& from, const Snapshot& to) {
    SnapshotDelta d;
    size_t i = 0, j = 0;
    while (i < from.size() || j < to.size()) {
        const StateEntry* a = i < from.size() ? &from[i] : nullptr;
        const StateEntry* b = j < to.size() ? &to[j] : nullptr;
        if (a && b && a->object == b->object && a->field == b->field) {
            if (!SameValue(a->value, b->value)) d.changed.push_back(*b);
            ++i, ++j;
        } else if (a && (!b || Before(*a, *b))) {
            d.removed.emplace_back(a->object, a->field);
            ++i;
        } else {
            d.changed.push_back(*b);
            ++j;
        }
    }
    return d;
}

void ApplyDelta(Snapshot& snapshot, const SnapshotDelta& delta) {
    for (const auto& [object, field] : delta.removed)
        std::erase_if(snapshot, [&](const StateEntry& e) {
            return e.object == object && e.field == field;
        });
    for (const StateEntry& e : delta.changed) {
        // Erasing and inserting at this position both keep the snapshot sorted, which the next
        // search needs. The position is looked up anew for each entry because an insert
        // invalidates iterators.
        auto it = std::lower_bound(snapshot.begin(), snapshot.end(), e, Before);
        if (it != snapshot.end() && it->object == e.object && it->field == e.field)
            it->value = e.value;
        else
            snapshot.insert(it, e);
    }
}

}  // namespace app::replay
