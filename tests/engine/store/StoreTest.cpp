/*
 * Checks the store's everyday contract: typed values come back exactly, from memory and from the
 * file, and deletes last. Most tests share one pattern: change the fixture's store, look at it,
 * then close and reopen the same file to see what really reached the disk. Set and Read turn a
 * variant into calls of the matching typed setter or getter, so a single table of awkward keys and
 * values can drive several tests. The last tests cover checkpoints, the default data folder and
 * the static Prefs front, and the last two touch process-wide state that they put back or clear.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "tests/engine/store/StoreTestUtil.h"

namespace engine::test {
namespace {

using namespace std::string_literals;

// The fixture does not open the store. A test that needs a file calls Open first; one that does
// not works in memory.
class StoreTest : public StoreFixture {
protected:
    std::filesystem::path File() const { return dir_ / "prefs.db"; }

    // Closes the store and opens the file again, as the next run of the game would.
    void Reopen() {
        store_.Close();
        ASSERT_TRUE(store_.Open(File()));
    }

    // A member of the derived class is destroyed before dir_ in the base, so the store is gone by
    // the time the folder is deleted.
    Store store_;
};

// get_if gives null for the alternatives the variant does not hold, so just one setter runs.
void Set(Store& store, const std::string& key, const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// The value as read back through the getter of its own type; nullopt if that getter fell
// back to its default (checked with two different defaults).
std::optional<StoreValue> Read(const Store& store, const std::string& key, StoreType type) {
    switch (type) {
        case StoreType::Int:
            // A stored 5 comes back as 5 both times, while a missing key gives 1 and then 2. One
            // default alone could not tell a stored 1 from the fallback.
            if (store.GetInt(key, 1) != store.GetInt(key, 2)) return std::nullopt;
            return store.GetInt(key);
        case StoreType::Float:
            // Compared as bits because a stored NaN is unequal even to itself and would look like
            // a fallback.
            if (std::bit_cast<uint32_t>(store.GetFloat(key, 1.0f)) !=
                std::bit_cast<uint32_t>(store.GetFloat(key, 2.0f)))
                return std::nullopt;
            return store.GetFloat(key);
        case StoreType::String:
            if (store.GetString(key, "a") != store.GetString(key, "b")) return std::nullopt;
            return store.GetString(key);
    }
    return std::nullopt;
}

// Floats must come back bit for bit (NaN compares by being NaN).
bool SameValue(const StoreValue& a, const StoreValue& b) {
    // Must come first: std::get<float>(b) below throws if b holds another type.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        // With == a stored -0.0f that came back as 0.0f would pass; their bits differ. For NaN the
        // payload bits are not compared.
        return std::isnan(*f) ? std::isnan(g)
                              : std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(g);
    }
    return a == b;
}

struct Entry {
    std::string key;
    StoreValue value;
};

// Keys that differ only in case, in Unicode normalisation or by an embedded NUL are all
// different keys; values at the edges of their types.
const std::vector<Entry> kEntries = {
    {"cash", 1000},
    {"Cash", -7},
    {"CASH", INT_MAX},
    {"min", INT_MIN},
    {"zero", 0},
    {"", 42},
    {"caf\u00e9", 1},
    {"cafe\u0301", 2},
    {"\u65e5\u672c\u8a9e \U0001F3AF", 3},
    {"nul\0inside"s, 4},
    {"nul", 5},
    {"Volume", 0.25f},
    {"third", 1.0f / 3.0f},
    {"negZero", -0.0f},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"max", std::numeric_limits<float>::max()},
    {"lowest", std::numeric_limits<float>::lowest()},
    {"inf", std::numeric_limits<float>::infinity()},
    {"-inf", -std::numeric_limits<float>::infinity()},
    {"nan", std::numeric_limits<float>::quiet_NaN()},
    {"nameIs", "Ann"s},
    {"empty", ""s},
    {"unicode", "\u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600"s},
    {"quotes", "it's \"quoted\"'); DROP TABLE prefs; --"s},
    {"binary", "a\0b\nc"s},
    {"long", std::string(100000, 'x')},
};

// The loop finds missing or changed entries, and the count at the end finds surplus ones. Two keys
// wrongly treated as one show up in both.
void ExpectEntries(const Store& store) {
    for (const auto& [key, value] : kEntries) {
        SCOPED_TRACE("key \"" + key + "\"");
        const auto read = Read(store, key, TypeOf(value));
        ASSERT_TRUE(read.has_value()) << "read as its default";
        EXPECT_TRUE(SameValue(*read, value));
    }
    EXPECT_EQ(store.Keys().size(), kEntries.size());
}

TEST_F(StoreTest, ValuesRoundTripInMemoryAndAcrossReopen) {
    ASSERT_TRUE(store_.Open(File()));
    for (const auto& [key, value] : kEntries) Set(store_, key, value);
    // Checking before and after the reopen tells a value spoilt in memory from one spoilt on its
    // way through the file.
    ExpectEntries(store_);
    Reopen();
    ExpectEntries(store_);
}

TEST_F(StoreTest, AbsentKeysReadTheirDefaults) {
    ASSERT_TRUE(store_.Open(File()));
    store_.SetInt("other", 5);
    EXPECT_FALSE(store_.HasKey("absent"));
    EXPECT_EQ(store_.GetInt("absent"), 0);
    EXPECT_EQ(store_.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store_.GetString("absent"), "");
    EXPECT_EQ(store_.GetInt("absent", -3), -3);
    EXPECT_EQ(store_.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store_.GetString("absent", "none"), "none");
    EXPECT_FALSE(store_.HasKey("Other")) << "keys are case-sensitive";
}

TEST_F(StoreTest, AKeyReadAsAnotherTypeReadsTheDefault) {
    const std::vector<StoreValue> values = {7, 7.0f, "7"s};
    const StoreType types[] = {StoreType::Int, StoreType::Float, StoreType::String};
    ASSERT_TRUE(store_.Open(File()));
    // The first pass writes and reads; the second writes nothing, so its types come from the file.
    // In each pass three values are read as three types, and only the three matching pairs of the
    // nine may give a value.
    for (int reopen = 0; reopen < 2; ++reopen) {
        for (const StoreValue& value : values) {
            const std::string key = fmt::format("k{}", value.index());
            if (reopen == 0) Set(store_, key, value);
            for (StoreType type : types) {
                SCOPED_TRACE(fmt::format("{} read as type {}{}", key, static_cast<int>(type),
                                         reopen ? " after reopening" : ""));
                EXPECT_EQ(Read(store_, key, type).has_value(), type == TypeOf(value));
            }
            EXPECT_TRUE(store_.HasKey(key));
        }
        Reopen();
    }
}

TEST_F(StoreTest, ASetReplacesTheValueAndItsType) {
    ASSERT_TRUE(store_.Open(File()));
    store_.SetInt("k", 1);
    store_.SetString("k", "one");
    Reopen();
    // The integer 1 must be gone, not hidden behind the string: a leftover would be returned here
    // instead of -1.
    EXPECT_EQ(store_.GetInt("k", -1), -1);
    EXPECT_EQ(store_.GetString("k"), "one");
    store_.SetFloat("k", 1.5f);
    Reopen();
    EXPECT_EQ(store_.GetString("k", "-"), "-");
    EXPECT_EQ(store_.GetFloat("k"), 1.5f);
}

TEST_F(StoreTest, DeletesLastAcrossReopen) {
    ASSERT_TRUE(store_.Open(File()));
    for (const auto& [key, value] : kEntries) Set(store_, key, value);

    store_.DeleteKey("Cash");
    // Deleting an absent key changes nothing, so the count after reopening falls by one, for
    // "Cash" alone.
    store_.DeleteKey("never there");
    EXPECT_FALSE(store_.HasKey("Cash"));
    EXPECT_TRUE(store_.HasKey("cash"));
    Reopen();
    EXPECT_FALSE(store_.HasKey("Cash"));
    EXPECT_EQ(store_.GetInt("cash"), 1000);
    EXPECT_EQ(store_.Keys().size(), kEntries.size() - 1);

    store_.DeleteAll();
    EXPECT_TRUE(store_.Keys().empty());
    Reopen();
    EXPECT_TRUE(store_.Keys().empty());

    store_.SetInt("after", 1);
    Reopen();
    EXPECT_THAT(store_.Keys(), ::testing::ElementsAre("after"));
}

TEST_F(StoreTest, KeysAndEntriesComeInByteOrder) {
    // The store is never opened here, so this is the order in memory. Keys are added out of order
    // on purpose: "B" (0x42) sorts before "a" (0x61), and "a" before the longer "ab". The last key
    // starts with 0xC3, so bytes must compare as unsigned; as signed ones they would put it first.
    store_.SetString("b", "x");
    store_.SetInt("B", 2);
    store_.SetFloat("a", 0.5f);
    store_.SetInt("\u00e9", 3);  // its bytes sort after every ASCII key
    store_.SetInt("ab", 4);
    const std::vector<std::string> order = {"B", "a", "ab", "b", "\u00e9"};
    EXPECT_EQ(store_.Keys(), order);

    std::vector<std::string> visited;
    std::vector<StoreType> types;
    store_.ForEach([&](const std::string& key, const StoreValue& value) {
        visited.push_back(key);
        types.push_back(TypeOf(value));
    });
    EXPECT_EQ(visited, order);
    EXPECT_EQ(types, (std::vector<StoreType>{StoreType::Int, StoreType::Float, StoreType::Int,
                                             StoreType::String, StoreType::Int}));
}

TEST_F(StoreTest, CloseKeepsTheFileAndLeavesTheStoreDetached) {
    ASSERT_TRUE(store_.Open(File()));
    store_.SetInt("saved", 1);
    store_.Close();
    EXPECT_FALSE(store_.IsPersistent());
    EXPECT_FALSE(store_.HasKey("saved"));
    // A closed store still accepts values, but they belong to no file, and the next Open must not
    // carry them into one.
    store_.SetInt("not saved", 2);
    Reopen();
    EXPECT_THAT(store_.Keys(), ::testing::ElementsAre("saved"));
}

TEST_F(StoreTest, InMemoryStoreWritesNoFile) {
    ASSERT_TRUE(store_.Open(File()));
    store_.SetInt("on disk", 1);
    // Called without a Close in between, so the switch itself must let go of the file and keep
    // what it holds.
    store_.OpenInMemory();
    EXPECT_FALSE(store_.IsPersistent());
    EXPECT_TRUE(store_.Keys().empty());
    store_.SetInt("in memory", 2);
    EXPECT_EQ(store_.GetInt("in memory"), 2);
    Reopen();
    EXPECT_THAT(store_.Keys(), ::testing::ElementsAre("on disk"));
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(StoreTest, OpenCreatesMissingFolders) {
    const auto nested = dir_ / "a" / "b" / "prefs.db";
    ASSERT_TRUE(store_.Open(nested));
    store_.SetInt("k", 1);
    EXPECT_TRUE(std::filesystem::exists(nested));
    EXPECT_EQ(store_.File(), nested);
}

// With SQLite's own checkpoint off, writes live in the -wal file until Checkpoint folds them
// into the database file; a copy of the database file alone shows which happened.
TEST_F(StoreTest, WritesReachTheMainFileOnlyAtACheckpoint) {
    ASSERT_TRUE(store_.Open(File()));
    // Well past the 1000 pages at which SQLite would checkpoint by itself.
    constexpr int kWrites = 1500;
    for (int i = 0; i < kWrites; ++i) store_.SetInt(fmt::format("k{}", i), i);

    const auto keysInMainFile = [&] {
        // The copy has a name of its own and its -wal is left behind, so the reader sees only what
        // is in the main file. Overwriting is needed because the lambda runs twice; copy_file
        // would throw the second time.
        const auto copy = dir_ / "copy.db";
        std::filesystem::copy_file(File(), copy, std::filesystem::copy_options::overwrite_existing);
        Store reader;
        EXPECT_TRUE(reader.Open(copy));
        return reader.Keys().size();
    };
    EXPECT_EQ(keysInMainFile(), 0u);
    store_.Checkpoint();
    EXPECT_EQ(keysInMainFile(), static_cast<size_t>(kWrites));
}

TEST_F(StoreTest, DefaultDataDirFollowsXdg) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/home", "/data/home/outpost"},
        {std::nullopt, "/home/ann/.local/share/outpost"},
        {"", "/home/ann/.local/share/outpost"},
        {"relative/dir", "/home/ann/.local/share/outpost"},
    };
    // Returns a copy, since the pointer from getenv may go stale at the next setenv. nullopt keeps
    // "unset" apart from "set but empty", and restore turns it back into unsetenv.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    const auto home = saved("HOME");
    const auto xdg = saved("XDG_DATA_HOME");
    setenv("HOME", "/home/ann", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        restore("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Store::DefaultDataDir(), c.expected);
    }
    // The environment belongs to the whole process, so later tests would see the changes. The
    // checks above use EXPECT, not ASSERT, so a failure still gets here.
    restore("HOME", home);
    restore("XDG_DATA_HOME", xdg);
}

TEST_F(StoreTest, PrefsUsesTheCurrentStoreOrAPrivateOne) {
    // A store left current by another test would receive the writes below and make the rest
    // meaningless.
    ASSERT_EQ(Store::Current(), nullptr);
    Prefs::SetInt("early", 1);
    EXPECT_EQ(Prefs::GetInt("early"), 1);

    {
        // Declared in an inner block so that it is destroyed while still current, which the check
        // after the block depends on.
        Store current;
        Store::SetCurrent(&current);
        EXPECT_FALSE(Prefs::HasKey("early"));
        Prefs::SetInt("cash", 500);
        Prefs::SetFloat("Volume", 0.5f);
        Prefs::SetString("nameIs", "Ann");
        Prefs::Save();
        EXPECT_EQ(current.GetInt("cash"), 500);
        EXPECT_EQ(Prefs::GetFloat("Volume"), 0.5f);
        EXPECT_EQ(Prefs::GetString("nameIs"), "Ann");
        // "cash" holds the integer 500, so reading it as a string gives the default, as it does on
        // a Store.
        EXPECT_EQ(Prefs::GetString("cash", "def"), "def");
        Prefs::DeleteKey("cash");
        EXPECT_FALSE(current.HasKey("cash"));
        Prefs::DeleteAll();
        EXPECT_TRUE(current.Keys().empty());
    }
    EXPECT_EQ(Store::Current(), nullptr) << "a destroyed store must not stay current";
    EXPECT_EQ(Prefs::GetInt("early"), 1);
    // The private store has outlived the block above and would show "early" to later tests in this
    // process.
    Prefs::DeleteAll();
}

}  // namespace
}  // namespace engine::test
