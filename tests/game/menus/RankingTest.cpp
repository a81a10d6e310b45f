// The ranking board's rule on boards built in code: every build draws each rival at most once,
// lets the scores fall by 10 to 33 a row, and puts the player's row exactly once, on the first
// row whose score reaches the balance or else on the last row.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/menus/rankHandling.h"

using namespace engine;
using namespace game;

namespace {

const std::string kNamePad(8, ' ');
const std::string kScorePad(18, ' ');

struct Board {
    GameObject* root;
    rankHandling* rank;
    std::vector<Text*> names, scores;
    std::vector<Image*> backgrounds;
};

Board MakeBoard(int rows, std::vector<std::string> rivals, int maxValue) {
    Board b;
    b.root = GameObject::Create("RankPanel");
    b.root->SetActive(false);
    for (int i = 0; i < rows; ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i));
        row->transform()->SetParent(b.root->transform());
        b.backgrounds.push_back(row->AddComponent<Image>());
        GameObject* name = GameObject::Create("Name");
        name->tag = "Names";
        name->transform()->SetParent(row->transform());
        b.names.push_back(name->AddComponent<Text>());
        GameObject* score = GameObject::Create("Score");
        score->tag = "Score";
        score->transform()->SetParent(row->transform());
        b.scores.push_back(score->AddComponent<Text>());
    }
    b.rank = b.root->AddComponent<rankHandling>();
    b.rank->Names = std::move(rivals);
    b.rank->MaxValue = maxValue;
    return b;
}

class RankingTest : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override {
        LogSink::Get().SetEcho(false);
        RegisterGameTypes();
        engine.StartRun(7);
        Prefs::DeleteAll();
        Prefs::SetString("nameIs", "Ann");
    }
};

// Checks one build of the board: returns the player's row.
int CheckBuild(const Board& b, long long balance, int maxValue) {
    const std::string player = kNamePad + "Ann";
    int playerRow = -1;
    std::set<std::string> seen;
    long long last = maxValue;
    int gap = 1;  // rows since the last rival, so a skipped player's row doubles the step
    const int rows = int(b.names.size());
    for (int i = 0; i < rows; ++i) {
        const std::string name = b.names[size_t(i)]->text;
        const std::string score = b.scores[size_t(i)]->text;
        EXPECT_EQ(score.substr(score.size() - kScorePad.size()), kScorePad) << "row " << i;
        const long long value = std::stoll(score);
        if (name == player) {
            EXPECT_EQ(playerRow, -1) << "the player twice, row " << i;
            playerRow = i;
            EXPECT_EQ(value, balance);
            EXPECT_EQ(b.backgrounds[size_t(i)]->color, (Color{0, 1, 0, 1}));
            ++gap;
            continue;
        }
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_EQ(name.substr(0, kNamePad.size()), kNamePad);
        EXPECT_GE(last - value, 10LL * gap) << "row " << i;
        EXPECT_LE(last - value, 33LL * gap) << "row " << i;
        // A rival above the player's row still scores above the balance, so the player's row
        // is the first one that reached it.
        if (playerRow < 0) {
            EXPECT_GT(value, balance) << "row " << i;
        }
        last = value;
        gap = 1;
    }
    EXPECT_GE(playerRow, 0);
    return playerRow;
}

TEST_F(RankingTest, PlayerRowOncePerBuildByTheRule) {
    const std::vector<std::string> rivals = {"Raven", "Dune Fox", "Sable", "Ironside", "Nomad",
                                             "Tundra", "Hawk", "Falcon", "Mara", "Ash", "Brand"};
    struct Case {
        long long balance;
        int maxValue, rows;
        int row;  // the row the rule gives, or -1 where the draws decide
    } cases[] = {
        {1000, 20000, 10, 9},      // the first-run grant: every rival is above it
        {INT_MAX, 20000, 10, 0},   // a huge balance tops the board
        {-40, 10000, 10, 9},       // a stored negative balance goes last
        {19980, 20000, 10, -1},    // row 0 when the first drop is 20 or more
        {19700, 20000, 10, -1},
    };
    for (const Case& c : cases) {
        Prefs::SetInt("TotalEarning", int(c.balance));
        Board b = MakeBoard(c.rows, rivals, c.maxValue);
        for (int build = 0; build < 20; ++build) {
            b.root->SetActive(true);
            engine.Frame(1.0f / 60);
            const int row = CheckBuild(b, c.balance, c.maxValue);
            if (c.row >= 0) {
                EXPECT_EQ(row, c.row) << "balance " << c.balance;
            } else {
                // Rows above the player's fell from the top by at least 10 each.
                EXPECT_LE(row, int((c.maxValue - c.balance) / 10)) << c.balance;
            }
            b.root->SetActive(false);
            EXPECT_EQ(b.rank->Names.size(), rivals.size());
            EXPECT_EQ(b.rank->DifferenceRange, 0);
        }
        Object::Destroy(b.root);
        engine.Frame(1.0f / 60);
    }
}

TEST_F(RankingTest, ThreeNamesThreeRowsEachOnceAndReordered) {
    Board b = MakeBoard(3, {"A", "B", "C"}, 20000);
    Prefs::SetInt("TotalEarning", 0);
    std::set<std::string> orders;
    for (int build = 0; build < 12; ++build) {
        b.root->SetActive(true);
        // The player takes the last row, over the third rival drawn.
        EXPECT_EQ(CheckBuild(b, 0, 20000), 2);
        orders.insert(b.names[0]->text + b.names[1]->text);
        b.root->SetActive(false);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(RankingTest, ViewsSetTheirTopValueAndHeadline) {
    Board b = MakeBoard(4, {"A", "B", "C", "D", "E"}, 500);
    GameObject* headline = GameObject::Create("Headline");
    b.rank->globalKillText = headline->AddComponent<Text>();
    Prefs::SetInt("GlobalKill", 12);
    Prefs::SetInt("GlobalHeadShotGet", 5);
    b.root->SetActive(true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(b.rank->globalKillText->text, "12");
    b.rank->headshotbtn();
    EXPECT_EQ(b.rank->MaxValue, 10000);
    EXPECT_EQ(b.rank->globalKillText->text, "5");
    CheckBuild(b, 0, 10000);
    b.rank->TotalKillbtn();
    EXPECT_EQ(b.rank->MaxValue, 20000);
    EXPECT_EQ(b.rank->globalKillText->text, "12");
    CheckBuild(b, 0, 20000);
}

}  // namespace
