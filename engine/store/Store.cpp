/*
 * Keeps the values in a map that answers the reads, and mirrors changes into a database file
 * through StoreDb. A change to a key updates the map first; Persist then writes the key's row from
 * the map, or queues the key in unsaved_ when the file refuses it. SaveUnsaved drains that queue
 * on later occasions. file_ decides whether there is a disk side at all, and mayAttach_ whether a
 * file that Open could not write may be tried again.
 */
#include "engine/store/Store.h"

#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/MoveAside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

Store* current = nullptr;
// Shared by all stores. Compare it for inequality only: one SetInt adds 1, while an Open adds 2,
// one of them through Close.
uint64_t changes = 0;

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr) return user->pw_dir;
    return fs::temp_directory_path();
}

// A relative XDG folder is invalid and to be ignored, says the XDG base directory rule.
fs::path XdgDir(const char* variable, const fs::path& fallback) {
    const char* xdg = std::getenv(variable);
    // An empty variable fails this test too, as an empty path is not absolute. /srv/data gives
    // /srv/data/outpost.
    if (xdg != nullptr && fs::path(xdg).is_absolute()) return fs::path(xdg) / "outpost";
    return HomeDir() / fallback / "outpost";
}

}  // namespace

Store::~Store() {
    Close();
    if (current == this) current = nullptr;
    ++changes;
}

fs::path Store::DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path Store::DefaultCacheDir() {
    return XdgDir("XDG_CACHE_HOME", ".cache");
}

bool Store::Open(const fs::path& file) {
    Close();
    ++changes;
    // Set only after Close, which needs the old path to save what was left for the old file and
    // then clears it.
    file_ = file;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);  // if this fails, opening says why

    const auto load = [this](std::string key, StoreValue value) {
        values_.insert_or_assign(std::move(key), std::move(value));
    };
    StoreDb::OpenResult result = db_.Open(file, load);
    if (result == StoreDb::OpenResult::Corrupt) {
        // Drops rows loaded before the fault showed, or they would mix with the fresh store.
        values_.clear();
        const std::string why = db_.Error();
        std::string moveError;
        const auto aside = MoveAside(file, moveError);
        if (!aside) {
            Log("Store: {} is not a usable store ({}) and could not be moved aside ({}); "
                "running in memory only",
                file.string(), why, moveError);
            // mayAttach_ is still false from Close, so later changes queue up in memory and the
            // file is not written.
            return false;
        }
        Log("Store: {} was not a usable store ({}); moved it to {} and started a fresh one",
            file.string(), why, aside->string());
        result = db_.Open(file, load);
    }
    if (result == StoreDb::OpenResult::Ok) return true;
    // Copied because the read-only attempt below can overwrite the error text.
    const std::string why = db_.Error();
    values_.clear();
    std::error_code missing;
    const bool noFile = !fs::exists(file, missing);
    if (db_.Open(file, load, StoreDb::Access::ReadOnly) == StoreDb::OpenResult::Ok) {
        mayAttach_ = true;
        Log("Store: cannot save to {} ({}); its {} saved values are loaded, and changes are kept "
            "in memory until it can be written",
            file.string(), why, values_.size());
    } else {
        values_.clear();
        // Without a file there is no saved progress to overwrite, so a later write may create it.
        mayAttach_ = noFile;
        Log("Store: cannot save to {} ({}); running in memory only{}", file.string(), why,
            noFile ? "" : ", and the file is left as it is");
    }
    return false;
}

void Store::OpenInMemory() {
    // The path that Close clears is what makes Persist and DeleteAll skip the disk.
    Close();
}

void Store::Close() {
    // Saving comes first, as it and Unsaved need the values, path and queue that are cleared
    // below.
    if (!SaveUnsavedNow()) {
        const std::vector<std::string> lost = Unsaved();
        Log("Store: NOT SAVED: {} change(s) could not be written to {} ({}) and are lost: {}",
            lost.size(), file_.string(), db_.Error(), fmt::join(lost, ", "));
    }
    if (db_.IsOpen()) Checkpoint();
    db_.Close();
    values_.clear();
    unsaved_.clear();
    unsavedAll_ = false;
    failing_ = false;
    mayAttach_ = false;
    file_.clear();
    ++changes;
}

bool Store::SaveUnsavedNow() {
    if (!Pending()) return true;
    db_.SetBusyTimeout(kPatientBusyMs);
    SaveUnsaved();
    db_.SetBusyTimeout(StoreDb::kFrameBusyMs);
    return !Pending();
}

std::vector<std::string> Store::Unsaved() const {
    std::vector<std::string> lines;
    if (unsavedAll_) lines.push_back("every key deleted");
    for (const std::string& key : unsaved_) {
        const auto found = values_.find(key);
        // A queued key with no value in memory is a pending delete. A failed DeleteAll followed by
        // a refused SetInt("a", 3) lists "every key deleted", then "a = 3".
        if (found == values_.end()) {
            lines.push_back(key + " deleted");
            continue;
        }
        std::visit([&](const auto& v) { lines.push_back(fmt::format("{} = {}", key, v)); },
                   found->second);
    }
    return lines;
}

void Store::Put(std::string_view key, StoreValue value) {
    ++changes;
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    // Goes last because SaveRow takes the value from the map, not from this call.
    Persist(key);
}

void Store::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    ++changes;
    Persist(key);
}

void Store::DeleteAll() {
    ++changes;
    values_.clear();
    unsaved_.clear();
    if (file_.empty()) return;
    unsavedAll_ = true;
    SaveUnsaved();
}

void Store::Checkpoint() {
    if (Pending()) SaveUnsaved();
    if (!db_.Checkpoint()) Log("Store: checkpoint of {} failed ({})", file_.string(), db_.Error());
}

void Store::Persist(std::string_view key) {
    if (file_.empty()) return;
    // While older changes wait, a new one joins them instead of going straight to the file, so a
    // pending DeleteAll runs before its row is written. unsaved_ holds a key once: two refused
    // writes, level 1 then level 2, leave one entry, saved as 2.
    if (Pending() || !db_.IsOpen()) {
        unsaved_.emplace(key);
        SaveUnsaved();
    } else if (!SaveRow(key)) {
        unsaved_.emplace(key);
        WriteFailed();
    }
}

// Makes the key's row match memory: written if the key is there, deleted if not.
bool Store::SaveRow(std::string_view key) {
    const auto found = values_.find(key);
    return found != values_.end() ? db_.Put(key, found->second) : db_.Erase(key);
}

// Opens the file for writing if Open could not, and may.
bool Store::Attached() {
    if (db_.IsOpen()) return true;
    if (!mayAttach_) return false;
    // The rows are dropped: memory already has them, and taking them in again would undo changes
    // made since.
    return db_.Open(file_, [](std::string, StoreValue) {}) == StoreDb::OpenResult::Ok;
}

void Store::SaveUnsaved() {
    if (!Attached()) return WriteFailed();
    if (unsavedAll_) {
        if (!db_.EraseAll()) return WriteFailed();
        unsavedAll_ = false;
        // The rows just erased include those of keys set after the DeleteAll that failed.
        for (const auto& entry : values_) unsaved_.insert(entry.first);
    }
    while (!unsaved_.empty()) {
        // Stops at the first failure, so a lock is not waited out once per key. This key and those
        // after it stay queued.
        if (!SaveRow(*unsaved_.begin())) return WriteFailed();
        unsaved_.erase(unsaved_.begin());
    }
    if (failing_) {
        failing_ = false;
        Log("Store: writing to {} works again; the values kept in memory are saved",
            file_.string());
    }
}

// Logged only when writing starts to fail, so that a full disk does not add a line per write.
void Store::WriteFailed() {
    if (failing_) return;
    failing_ = true;
    if (!mayAttach_ && !db_.IsOpen()) {
        Log("Store: not writing to {}, which could not be read; keeping values in memory",
            file_.string());
        return;
    }
    Log("Store: cannot write to {} ({}); keeping values in memory and trying again with the "
        "next write",
        file_.string(), db_.Error());
}

std::vector<std::string> Store::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void Store::SetCurrent(Store* store) {
    current = store;
    ++changes;
}
Store* Store::Current() {
    return current;
}
uint64_t Store::Changes() {
    return changes;
}

}  // namespace engine
