#pragma once
// The saved progress store: int, float and string values under case-sensitive UTF-8 keys.
// Reads come from memory; every write goes through to SQLite before the call returns, so it
// survives the process being killed. Main thread only.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/StoreDb.h"
#include "engine/store/StoreValue.h"

namespace engine {

class Store {
public:
    // How long saving at exit waits for another program to let go of the file (ms).
    static constexpr int kPatientBusyMs = 2000;

    // A new store is empty and in memory only until Open.
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // $XDG_DATA_HOME/outpost, or ~/.local/share/outpost.
    static std::filesystem::path DefaultDataDir();
    // $XDG_CACHE_HOME/outpost, or ~/.cache/outpost: what can be made again, kept to save time.
    static std::filesystem::path DefaultCacheDir();

    // Opens or creates `file` and loads all of it. A file that is not a usable store is moved
    // aside (see MoveAside) and a fresh one started. Returns false, with a log line, when the
    // file cannot be written (a read-only folder, a full disk, another program's lock): what it
    // holds is still loaded if it can be read, and writes stay in memory, each retried with
    // the next write, Checkpoint and Close. A file that cannot even be read is never written
    // in this run, so values from a run that could not see it never replace its own.
    bool Open(const std::filesystem::path& file);
    // Empties the store and detaches it from any file.
    void OpenInMemory();
    // Detaches from the file, which keeps everything; the store is left empty. What could not
    // be saved by then, after one more try that waits for a lock, is logged loudly, key by key.
    void Close();
    // Tries to save what earlier writes could not, waiting up to kPatientBusyMs for another
    // program's lock. True when nothing is left unsaved.
    bool SaveUnsavedNow();
    // What is in memory but not in the file, as "key = value" ("key deleted"), in key order.
    std::vector<std::string> Unsaved() const;
    // Writes reach a file.
    bool IsPersistent() const { return db_.IsOpen(); }
    // The file last given to Open, also when it could not be used.
    const std::filesystem::path& File() const { return file_; }

    // An absent key, or one holding another type, reads as `def`.
    int GetInt(std::string_view key, int def = 0) const { return Get(key, def); }
    float GetFloat(std::string_view key, float def = 0.0f) const { return Get(key, def); }
    std::string GetString(std::string_view key, std::string def = "") const {
        return Get(key, std::move(def));
    }
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

    // A write replaces the key's value and type. If the file refuses it, the value is kept in
    // memory, one line is logged, and saving it is tried again with every later write,
    // Checkpoint and Close.
    void SetInt(std::string_view key, int value) { Put(key, value); }
    void SetFloat(std::string_view key, float value) { Put(key, value); }
    void SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Folds the write-ahead log into the file. SQLite never does it by itself here (it would
    // stall a write), so the engine calls this at quiet moments such as scene loads.
    void Checkpoint();

    // Sorted byte-wise, for dumps.
    std::vector<std::string> Keys() const;
    // Calls visit(const std::string& key, const StoreValue& value) for every entry, in key
    // order.
    template <typename Visit>
    void ForEach(Visit&& visit) const;

    // The store Prefs works on; nullptr until set. A store clears it when destroyed.
    static void SetCurrent(Store* store);
    static Store* Current();
    // Counts every change to any store's values and every change of the current store: what
    // is read every frame and worked out from the store (the bindings, the on-screen layout)
    // is worked out again only when this moved.
    static uint64_t Changes();

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    // Transparent lookup: reading by string_view allocates nothing.
    using Map = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;

    template <typename T>
    T Get(std::string_view key, T def) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return def;
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : def;
    }
    void Put(std::string_view key, StoreValue value);
    void Persist(std::string_view key);
    bool Attached();
    bool SaveRow(std::string_view key);
    bool Pending() const { return unsavedAll_ || !unsaved_.empty(); }
    void SaveUnsaved();
    void WriteFailed();

    Map values_;
    StoreDb db_;
    std::filesystem::path file_;
    // Keys whose row on disk may differ from memory because writing it failed.
    std::set<std::string, std::less<>> unsaved_;
    // A DeleteAll that did not reach the file.
    bool unsavedAll_ = false;
    // Writing failed and has not worked since; keeps the log to one line per outage.
    bool failing_ = false;
    // Whether the file may be opened for writing when it was not at Open: memory holds what
    // the file held (or there was no file), so saving cannot replace progress unseen.
    bool mayAttach_ = false;
};

template <typename Visit>
void Store::ForEach(Visit&& visit) const {
    std::vector<const Map::value_type*> entries;
    entries.reserve(values_.size());
    for (const auto& entry : values_) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) visit(entry->first, entry->second);
}

}  // namespace engine
