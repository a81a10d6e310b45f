#include "engine/store/StoreDb.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Marks a file as ours, so that some other program's SQLite file in our place is recognised
// rather than taken over. "OPST".
constexpr int kApplicationId = 0x4F505354;

// `value` has no declared type on purpose: without a column affinity SQLite stores each value
// exactly as bound (REAL stays REAL, TEXT stays TEXT). Keys compare with the default BINARY
// collation, i.e. byte for byte.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
const std::vector<std::string> kColumns = {"key", "kind", "value"};

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// A null data pointer would bind SQL NULL, so an empty key or string needs a real pointer.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// A missing file counts as empty.
bool IsEmpty(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec || size == 0;
}

std::optional<StoreValue> Decode(sqlite3_stmt* row) {
    switch (static_cast<StoreType>(sqlite3_column_int(row, 1))) {
        case StoreType::Int:
            return StoreValue(sqlite3_column_int(row, 2));
        case StoreType::Float:
            // SQLite turns a bound NaN into NULL.
            if (sqlite3_column_type(row, 2) == SQLITE_NULL)
                return StoreValue(std::numeric_limits<float>::quiet_NaN());
            return StoreValue(static_cast<float>(sqlite3_column_double(row, 2)));
        case StoreType::String:
            return StoreValue(Text(row, 2));
    }
    return std::nullopt;  // a kind this build does not know; leave the row alone
}

}  // namespace

void StoreDb::Deleter::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void StoreDb::Deleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StoreDb::~StoreDb() {
    Close();
}

void StoreDb::Close() {
    put_.reset();
    erase_.reset();
    eraseAll_.reset();
    db_.reset();
}

StoreDb::OpenResult StoreDb::Open(const std::filesystem::path& file, const RowSink& row,
                                  Access access) {
    Close();
    if (access == Access::ReadOnly) return ReadOnly(file, row);
    // SQLite deletes a -wal file it finds beside an empty database as stale, before anything
    // here could look at it.
    if (IsEmpty(file) && !IsEmpty(std::filesystem::path(file.string() + "-wal")))
        return Corrupt("the file is empty but its write-ahead log is not");
    OpenResult result =
        Connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (result != OpenResult::Ok) return result;
    // Closing the last connection normally checkpoints and deletes the -wal file; a file that
    // fails its check must be moved aside with its log as it was, so that waits until it passed.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    result = Check(fresh);
    if (result == OpenResult::Ok)
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (result == OpenResult::Ok && !fresh) result = Load(row);
    // Configuring comes after loading so that a file we may read but not write still gives
    // the game its saved values.
    if (result == OpenResult::Ok) result = Configure(fresh);
    if (result != OpenResult::Ok) Close();
    return result;
}

// A write-ahead-log database is read through its -shm file, which a folder or disk that takes
// no writes cannot give; read as immutable, SQLite needs none, but sees only what was folded
// into the file (all of it after a clean close), so that comes second.
StoreDb::OpenResult StoreDb::ReadOnly(const std::filesystem::path& file, const RowSink& row) {
    std::string name = "file:";
    for (char c : file.string()) {
        // The URI form gives these a meaning of their own.
        if (c == '%' || c == '?' || c == '#') {
            name += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            name += c;
        }
    }
    OpenResult result = OpenResult::Unavailable;
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        result = Connect(name + how, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
        bool fresh = false;
        if (result == OpenResult::Ok) result = Check(fresh);
        if (result == OpenResult::Ok && !fresh) result = Load(row);
        Close();
        if (result != OpenResult::Unavailable) break;
    }
    return result;
}

StoreDb::OpenResult StoreDb::Connect(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_.reset(raw);  // SQLite hands out a handle even when opening fails
    if (code != SQLITE_OK) {
        Fail(code);
        Close();
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs_);
    return OpenResult::Ok;
}

void StoreDb::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_.get(), milliseconds);
}

// Nothing here writes, so a file that turns out not to be ours is moved aside untouched.
StoreDb::OpenResult StoreDb::Check(bool& fresh) {
    std::string verdict;
    int applicationId = 0;
    int objects = 0;
    std::vector<std::string> columns;
    const bool read =
        Query("PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { verdict = Text(s, 0); }) &&
        Query("PRAGMA application_id",
              [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); }) &&
        Query("SELECT count(*) FROM sqlite_schema",
              [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); }) &&
        Query("SELECT name FROM pragma_table_info('prefs')",
              [&](sqlite3_stmt* s) { columns.push_back(Text(s, 0)); });
    if (!read) return Failure();
    if (verdict != "ok") return Corrupt("integrity check failed: " + verdict);
    // An empty database is what a process killed while creating the file leaves behind.
    if (applicationId == 0 && objects == 0) {
        fresh = true;
        return OpenResult::Ok;
    }
    if (applicationId != kApplicationId || columns != kColumns)
        return Corrupt("it is a database of some other layout");
    return OpenResult::Ok;
}

StoreDb::OpenResult StoreDb::Load(const RowSink& row) {
    const bool read = Query("SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* s) {
        if (auto value = Decode(s)) row(Text(s, 0), std::move(*value));
    });
    return read ? OpenResult::Ok : Failure();
}

StoreDb::OpenResult StoreDb::Configure(bool fresh) {
    std::string mode;
    if (!Query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); }))
        return Failure();
    if (mode != "wal") {
        error_ = "cannot keep a write-ahead log next to it";
        return OpenResult::Unavailable;
    }
    // In WAL mode NORMAL loses nothing when the process dies, only on power loss. SQLite's
    // own checkpoint would land inside about one commit in a thousand and cost it 10-17 ms,
    // so the engine checkpoints at quiet moments instead.
    bool ok = Exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0");
    if (ok && fresh) {
        ok = Exec(
            fmt::format("BEGIN; {}; PRAGMA application_id={}; COMMIT", kSchema, kApplicationId));
    }
    if (ok) {
        put_ = Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
        eraseAll_ = Prepare("DELETE FROM prefs");
        ok = put_ && erase_ && eraseAll_;
    }
    return ok ? OpenResult::Ok : Failure();
}

bool StoreDb::Put(std::string_view key, const StoreValue& value) {
    if (!db_) return false;
    sqlite3_stmt* statement = put_.get();
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, *f);
    } else {
        BindText(statement, 3, std::get<std::string>(value));
    }
    return Run(statement);
}

bool StoreDb::Erase(std::string_view key) {
    if (!db_) return false;
    BindText(erase_.get(), 1, key);
    return Run(erase_.get());
}

bool StoreDb::EraseAll() {
    return db_ && Run(eraseAll_.get());
}

bool StoreDb::Checkpoint() {
    if (!db_) return true;
    const int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means another connection is in the way; the next quiet moment tries again.
    return code == SQLITE_OK || code == SQLITE_BUSY || Fail(code);
}

bool StoreDb::Query(const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    Statement statement = Prepare(sql);
    if (!statement) return false;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
    return code == SQLITE_DONE || Fail(code);
}

bool StoreDb::Exec(const std::string& sql) {
    const int code = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr);
    return code == SQLITE_OK || Fail(code);
}

StoreDb::Statement StoreDb::Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (code != SQLITE_OK) Fail(code);
    return Statement(raw);
}

bool StoreDb::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    // The message must be read before the reset.
    const bool ok = code == SQLITE_DONE || Fail(code);
    sqlite3_reset(statement);
    return ok;
}

// Always false, so that a failing call can end in `return ... || Fail(code)`.
bool StoreDb::Fail(int code) {
    code_ = code;
    error_ = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    return false;
}

// Only a file SQLite cannot make sense of counts as corrupt. A lock, a missing permission or
// an I/O error says nothing about what the file holds, so such a file stays where it is.
StoreDb::OpenResult StoreDb::Failure() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Corrupt
                                                                 : OpenResult::Unavailable;
}

StoreDb::OpenResult StoreDb::Corrupt(std::string why) {
    error_ = std::move(why);
    return OpenResult::Corrupt;
}

}  // namespace engine
