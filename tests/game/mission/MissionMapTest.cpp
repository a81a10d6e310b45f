// Map files that cannot be laid out as a grid are refused whole, with the file and row.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/mission/MissionMap.h"

using namespace engine;
using namespace game;

namespace {

// Lays text rows out under an empty Level object with BuildMissionMap, then compares the returned
// problem count, the logged lines and the level's children. A map that fits returns 0 and logs
// nothing, while a refused one leaves the level childless. The log sink is shared, so it is
// cleared before its lines are read.
class MissionMapTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* level = nullptr;
    MissionMapOptions options;
    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        RegisterGameTypes();
        engine.StartRun(1);
        level = GameObject::Create("Level");
        options.source = "maps/test.txt";
    }
    static std::vector<std::string> Square(int cells) {
        std::vector<std::string> rows(size_t(cells), std::string(size_t(cells), '.'));
        // Needs at least 2 cells a side, because the start mark goes at row 1, column 1.
        rows[1][1] = 'P';
        return rows;
    }
};

TEST_F(MissionMapTest, ALargestMapIsBuilt) {
    EXPECT_EQ(BuildMissionMap(level, Square(kMaxMapCells), options), 0);
    EXPECT_NE(level->transform()->Find("Start"), nullptr);
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(MissionMapTest, RaggedOrOversizedMapsAreRefusedWhole) {
    std::vector<std::string> longRow = Square(24);
    // Index 2 is reported as row 3, since the logged row numbers count from 1.
    longRow[2] = std::string(10000, '#');
    std::vector<std::string> shortRows = Square(24);
    // Rows 3 to 23 lose a cell, 21 in all, yet the expected count is 10: the reported problems
    // stop there.
    for (size_t r = 3; r < shortRows.size(); ++r) shortRows[r].pop_back();
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* logged;
        int problems;
    };
    const Case cases[] = {
        {"one long row", longRow, "maps/test.txt:3: row is 10000 cells wide, the map is 24", 1},
        {"many short rows", shortRows, "maps/test.txt:4: row is 23 cells wide, the map is 24", 10},
        {"too wide", Square(kMaxMapCells + 1),
         "maps/test.txt:1: the map is 65 cells wide and 65 rows high, at most 64 each way", 1},
        {"too high", std::vector<std::string>(100000, "#"),
         "maps/test.txt:1: the map is 1 cells wide and 100000 rows high, at most 64 each way", 1},
    };
    for (const Case& c : cases) {
        LogSink::Get().Clear();
        EXPECT_EQ(BuildMissionMap(level, c.rows, options), c.problems) << c.what;
        // The first line names the first problem and the last is the closing verdict, which the
        // returned count leaves out: one problem still gives two different lines.
        EXPECT_EQ(LogSink::Get().Lines().front(), c.logged) << c.what;
        EXPECT_EQ(LogSink::Get().Lines().back(), "maps/test.txt: the map is not built") << c.what;
        EXPECT_EQ(level->transform()->childCount(), 0) << c.what;
    }
}

}  // namespace
