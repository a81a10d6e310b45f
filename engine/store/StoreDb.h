#pragma once
// The SQLite side of the store: one connection to one file and the statements the store
// writes through. It knows nothing of the in-memory copy the store reads from.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDb {
public:
    enum class OpenResult {
        Ok,
        Corrupt,      // the file holds something that is not our store: move it aside
        Unavailable,  // the file cannot be opened or written; its contents are not to blame
    };
    using RowSink = std::function<void(std::string key, StoreValue value)>;
    // Another process holding the write lock must not stall a frame for long; a write that
    // loses the race is kept in memory and retried.
    static constexpr int kFrameBusyMs = 5;
    enum class Access {
        ReadWrite,
        // Reads what the file holds and writes nothing, not even the files SQLite keeps beside
        // it: for a folder or disk that takes no writes.
        ReadOnly,
    };

    StoreDb() = default;
    ~StoreDb();
    StoreDb(const StoreDb&) = delete;
    StoreDb& operator=(const StoreDb&) = delete;

    // Opens or creates `file`, checks it and hands every saved row to `row`. Rows may have
    // been handed over even when the result is not Ok. A read-only open leaves the handle
    // closed once the rows are read.
    OpenResult Open(const std::filesystem::path& file, const RowSink& row,
                    Access access = Access::ReadWrite);
    bool IsOpen() const { return db_ != nullptr; }
    void Close();

    // Each is one autocommit transaction: durable against a killed process once it returns
    // true.
    bool Put(std::string_view key, const StoreValue& value);
    bool Erase(std::string_view key);
    bool EraseAll();
    bool Checkpoint();
    // How long a write waits for another connection's lock before it fails, from now on.
    void SetBusyTimeout(int milliseconds);

    // Why the last failing call failed, for log lines.
    const std::string& Error() const { return error_; }

private:
    struct Deleter {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Deleter>;

    OpenResult Connect(const std::string& name, int flags);
    OpenResult ReadOnly(const std::filesystem::path& file, const RowSink& row);
    OpenResult Check(bool& fresh);
    OpenResult Load(const RowSink& row);
    OpenResult Configure(bool fresh);
    bool Query(const char* sql, const std::function<void(sqlite3_stmt*)>& row);
    bool Exec(const std::string& sql);
    Statement Prepare(const char* sql);
    bool Run(sqlite3_stmt* statement);
    bool Fail(int code);
    OpenResult Failure() const;
    OpenResult Corrupt(std::string why);

    std::unique_ptr<sqlite3, Deleter> db_;
    Statement put_, erase_, eraseAll_;
    std::string error_;
    int code_ = 0;
    int busyTimeoutMs_ = kFrameBusyMs;
};

}  // namespace engine
