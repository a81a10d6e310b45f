/*
 * Opens the store on files it cannot use as its own and checks that the old bytes are kept under a
 * new name while a fresh store takes their place. One parameterised test runs a table of makers,
 * each writing a bad file into the test's temporary folder before Open sees it. The tests after it
 * cover name clashes, a log without its database, empty databases, an impossible path, and writes
 * that a lock refuses and the store repeats later.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <functional>
#include <random>

#include "engine/store/Store.h"
#include "tests/engine/store/StoreTestUtil.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Works through a connection of its own that is closed on the way out, so the store under test
// does not meet a lock left by it. A failed ASSERT returns from this helper only, not from the
// calling test.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store file with enough rows to span many pages.
void WriteStore(const fs::path& file) {
    // Being local, the store is destroyed before the caller cuts or overwrites the file. The
    // values alone come to 2000 * 40 = 80,000 bytes, more than 19 pages of 4096.
    Store store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < 2000; ++i) store.SetString(fmt::format("key{}", i), std::string(40, 'v'));
}

std::string RandomBytes(size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const BadFile kBadFiles[] = {
    {"random bytes", [](const fs::path& f) { WriteFile(f, RandomBytes(8192)); }},
    {"text", [](const fs::path& f) { WriteFile(f, "cash=1000\nnameIs=Ann\n"); }},
    {"truncated store",
     [](const fs::path& f) {
         WriteStore(f);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"store cut after its first page",
     [](const fs::path& f) {
         WriteStore(f);
         fs::resize_file(f, 4096 + 100);
     }},
    {"store with a page overwritten",
     [](const fs::path& f) {
         WriteStore(f);
         std::string bytes = ReadFile(f);
         // Replaces bytes 12288 to 16383 and keeps the length, so the header is intact and the
         // damage lies deeper in. replace throws if the offset is past the end, so the store must
         // span more than three pages.
         bytes.replace(3 * 4096, 4096, RandomBytes(4096));
         WriteFile(f, bytes);
     }},
    {"another program's database",
     [](const fs::path& f) { Sql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"our table name with other columns",
     [](const fs::path& f) { Sql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); }},
    // SQLite would delete a log it finds beside an empty file.
    {"empty file with a write-ahead log beside it",
     [](const fs::path& f) {
         WriteFile(f, "");
         WriteFile(fs::path(f.string() + "-wal"), RandomBytes(5000));
     }},
    {"garbage with a write-ahead log beside it",
     [](const fs::path& f) {
         WriteFile(f, RandomBytes(4096));
         WriteFile(fs::path(f.string() + "-wal"), RandomBytes(5000));
         WriteFile(fs::path(f.string() + "-shm"), RandomBytes(32768));
     }},
};

// StoreFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StoreRecoveryTest : public StoreFixture, public ::testing::WithParamInterface<BadFile> {
protected:
    fs::path File() const { return dir_ / "prefs.db"; }
};

TEST_P(StoreRecoveryTest, MovesTheFileAsideAndStartsFresh) {
    GetParam().make(File());
    // Both are read before Open, which renames them. ReadFile gives an empty string for a missing
    // file, so cases without a log compare empty with empty below.
    const std::string original = ReadFile(File());
    const std::string originalWal = ReadFile(File().string() + "-wal");
    // Some makers run a Store themselves; whatever that logged must not count towards the single
    // line expected below.
    LogSink::Get().Clear();

    Store store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_TRUE(store.Keys().empty());

    const auto aside = AsideFiles(dir_.Path());
    ASSERT_FALSE(aside.empty());
    // The list is sorted, and a name comes before longer names that begin with it, so the first
    // entry is the database and not its -wal.
    const fs::path moved = aside.front();
    EXPECT_THAT(moved.filename().string(),
                ::testing::MatchesRegex(R"(prefs\.db\.corrupt-[0-9]{8}-[0-9]{6})"));
    // Compared as booleans: a failure would otherwise print kilobytes of binary.
    EXPECT_TRUE(ReadFile(moved) == original) << "the old file must be kept untouched";
    EXPECT_TRUE(ReadFile(moved.string() + "-wal") == originalWal) << "and so must its log";
    ASSERT_EQ(LogSink::Get().Lines().size(), 1u);
    EXPECT_THAT(LogSink::Get().Lines()[0], ::testing::HasSubstr("moved it to " + moved.string()));

    store.SetInt("cash", 1000);
    store.Close();
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("cash"), 1000);
    EXPECT_EQ(AsideFiles(dir_.Path()).size(), aside.size()) << "the fresh file was moved too";
}

// GoogleTest accepts only letters, digits and underscores here: "another program's database"
// becomes another_program_s_database.
std::string CaseName(const ::testing::TestParamInfo<BadFile>& bad) {
    std::string name = bad.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(BadFiles, StoreRecoveryTest, ::testing::ValuesIn(kBadFiles), CaseName);

class StoreOpenTest : public StoreFixture {
protected:
    fs::path File() const { return dir_ / "prefs.db"; }
};

TEST_F(StoreOpenTest, ASecondBadFileInTheSameSecondGetsItsOwnName) {
    // The stamp in the new name counts whole seconds, so quick rounds would get the same name.
    // Each round writes different text, so a file overwritten by a later one would be missed
    // below.
    for (int i = 0; i < 3; ++i) {
        WriteFile(File(), fmt::format("not a database {}", i));
        Store store;
        ASSERT_TRUE(store.Open(File()));
    }
    const auto aside = AsideFiles(dir_.Path());
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& file : aside) contents.push_back(ReadFile(file));
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("not a database 0", "not a database 1",
                                                          "not a database 2"));
}

TEST_F(StoreOpenTest, AWriteAheadLogWithoutItsFileIsMovedAside) {
    const fs::path wal = File().string() + "-wal";
    const std::string log = RandomBytes(5000);
    WriteFile(wal, log);
    Store store;
    ASSERT_TRUE(store.Open(File()));
    const auto aside = AsideFiles(dir_.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_THAT(aside[0].filename().string(), ::testing::EndsWith("-wal"));
    EXPECT_TRUE(ReadFile(aside[0]) == log);
    EXPECT_TRUE(LogSink::Get().Contains("moved it to " + File().string() + ".corrupt-"));
}

// What a process killed while creating its file can leave: nothing is lost, nothing moved.
TEST_F(StoreOpenTest, AnEmptyDatabaseIsTakenAsFresh) {
    const std::function<void(const fs::path&)> makers[] = {
        [](const fs::path& f) { WriteFile(f, ""); },
        [](const fs::path& f) { Sql(f, "PRAGMA journal_mode=WAL"); },
    };
    for (const auto& make : makers) {
        make(File());
        Store store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("k", 1);
        store.Close();
        ASSERT_TRUE(store.Open(File()));
        EXPECT_EQ(store.GetInt("k"), 1);
        store.Close();
        fs::remove(File());
    }
    EXPECT_TRUE(AsideFiles(dir_.Path()).empty());
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(StoreOpenTest, AnUnusablePlaceRunsInMemory) {
    // A regular file in the middle of the path stops every user, root included, which a permission
    // bit would not.
    WriteFile(dir_ / "file", "a file where a folder should be");
    Store store;
    EXPECT_FALSE(store.Open(dir_ / "file" / "prefs.db"));
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(LogSink::Get().Lines().size(), 1u);
    EXPECT_THAT(LogSink::Get().Lines()[0], ::testing::HasSubstr("running in memory only"));
    store.SetInt("cash", 5);
    EXPECT_EQ(store.GetInt("cash"), 5);
    EXPECT_EQ(ReadFile(dir_ / "file"), "a file where a folder should be");
}

TEST_F(StoreOpenTest, FailedWritesStayInMemoryAndAreSavedOnceWritingWorks) {
    Store store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("kept", 1);
    store.SetInt("deleted", 2);
    WriteLock lock(File());

    store.SetInt("a", 10);
    store.SetString("b", "twenty");
    store.DeleteKey("deleted");
    EXPECT_EQ(store.GetInt("a"), 10);
    ASSERT_EQ(LogSink::Get().Lines().size(), 1u) << "one line per outage, not per write";
    EXPECT_THAT(LogSink::Get().Lines()[0], ::testing::HasSubstr("cannot write"));

    lock.Release();
    // The first write after the lock is gone also carries the three that failed, including the
    // delete: "deleted" was already in the file and must be absent after reopening.
    store.SetInt("c", 30);
    EXPECT_TRUE(LogSink::Get().Contains("works again"));
    store.Close();
    ASSERT_TRUE(store.Open(File()));
    EXPECT_THAT(store.Keys(), ::testing::ElementsAre("a", "b", "c", "kept"));
    EXPECT_EQ(store.GetString("b"), "twenty");
}

TEST_F(StoreOpenTest, AFailedDeleteAllIsRepeatedWithoutLosingLaterWrites) {
    Store store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("old", 1);
    WriteLock lock(File());
    store.DeleteAll();
    // The repeat has to clear the file first and write this key second. The other way round "new"
    // would be lost, and without the clearing "old" would come back.
    store.SetInt("new", 2);
    lock.Release();
    store.Checkpoint();

    store.Close();
    ASSERT_TRUE(store.Open(File()));
    EXPECT_THAT(store.Keys(), ::testing::ElementsAre("new"));
}

}  // namespace
}  // namespace engine::test
