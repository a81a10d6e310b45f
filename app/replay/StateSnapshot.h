#pragma once
// What a recording checks every second of game time: where the player, the soldiers and the
// loose bodies are, their hit points, every program-run static of the game, and the saved
// progress store. Each entry is named by its object and field, so a replay that stops matching
// can say which one drifted; the hash folds them all into the one number compared first.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Store;
}

namespace app::replay {

using StateValue = std::variant<int, float, std::string, engine::Vector3>;

struct StateEntry {
    std::string object;  // "Player", "Enemies/Enemy1(Clone)#2", "static", "store"
    std::string field;   // "position", "FPSPlayer.hitPoints", "Vonk_GameScript.enemycounter"
    StateValue value;
    bool operator==(const StateEntry&) const;
};

// Sorted by object, then field; no two entries share both.
using Snapshot = std::vector<StateEntry>;

Snapshot TakeSnapshot(const engine::Store& store);
uint64_t HashOf(const Snapshot& snapshot);
// Bit for bit: a float that differs in its last bit differs.
bool SameValue(const StateValue& a, const StateValue& b);
std::string ToText(const StateValue& value);

struct Difference {
    std::string object, field, recorded, replayed;  // "(none)" for an entry that is not there
};
// The first `most` entries that differ, in the snapshots' order.
std::vector<Difference> Differences(const Snapshot& recorded, const Snapshot& replayed,
                                    size_t most);

// The changes that turn `from` into `to`: entries new or changed, and those gone.
struct SnapshotDelta {
    Snapshot changed;
    std::vector<std::pair<std::string, std::string>> removed;  // object, field
};
SnapshotDelta DeltaOf(const Snapshot& from, const Snapshot& to);
void ApplyDelta(Snapshot& snapshot, const SnapshotDelta& delta);

}  // namespace app::replay
