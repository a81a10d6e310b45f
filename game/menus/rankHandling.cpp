/*
 * Each build moves the rival names from Names into randomList, then walks the rows downward with
 * falling scores until one no longer beats the player's balance. SwitchOff puts the names back and
 * zeroes the running drop, so it has to come between two builds: OnDisable does it ahead of the
 * next OnEnable, and both buttons call it themselves. The top value a button sets outlives a
 * disabling, so the next build falls from it too. The headline is read straight from the prefs and
 * plays no part in the ranking.
 */
#include "game/menus/rankHandling.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/menus/Authored.h"
#include "game/progress/Keys.h"
#include "game/progress/Shop.h"

namespace game {

using engine::Prefs;

namespace {
constexpr const char* kWho = "rankHandling";
constexpr const char* kScorePad = "                  ";  // eighteen spaces after a score
constexpr const char* kNamePad = "        ";              // eight spaces before a name
constexpr int kLeastStep = 10, kMostStep = 33;            // drop between two rival scores
constexpr int kTotalKillTop = 20000, kHeadshotTop = 10000;
const engine::Color kPlayerRow{0, 1, 0, 1};

// Rows come back in the order Walk meets them. A name row and its score row are tied by index
// alone, so both tags have to run in the same order under the board.
std::vector<engine::Ref<engine::GameObject>> Tagged(engine::GameObject& root, const char* tag) {
    std::vector<engine::Ref<engine::GameObject>> rows;
    root.Walk([&](engine::GameObject* g) {
        if (g->tag == tag) rows.emplace_back(g);
    });
    return rows;
}

}  // namespace

void rankHandling::Describe(engine::TypeInfo<rankHandling>& t) {
    t.base<engine::Behaviour>()
        .op("TotalKillbtn", &rankHandling::TotalKillbtn)
        .op("headshotbtn", &rankHandling::headshotbtn);
    ENGINE_DESCRIBE(t, RANKING_FIELDS);
}

void rankHandling::Awake() {
    isfirsttime = false;
    // The board's own rows, in the order they stand in the scene: top row first.
    AllScoresGameObject = Tagged(*gameObject(), "Score");
    NamesInList = Tagged(*gameObject(), "Names");
    // Only reported: Build counts the name rows, so surplus score rows keep the text they have.
    if (AllScoresGameObject.size() < NamesInList.size())
        menus::Missing(*this, "AllScoresGameObject",
                       fmt::format("has {} rows for {} name rows", AllScoresGameObject.size(),
                                   NamesInList.size()));
}

void rankHandling::OnEnable() {
    Build();
}

void rankHandling::Start() {
    isfirsttime = false;
    ShowHeadline(keys::GlobalKill);
    engine::Log("the global kil is in MainMenu{}", Prefs::GetInt(keys::GlobalKill));
}

void rankHandling::OnDisable() {
    SwitchOff();
}

void rankHandling::TotalKillbtn() {
    MaxValue = kTotalKillTop;
    SwitchOff();
    Build();
    ShowHeadline(keys::GlobalKill);
}

void rankHandling::headshotbtn() {
    MaxValue = kHeadshotTop;
    SwitchOff();
    Build();
    ShowHeadline(keys::GlobalHeadShotGet);
}

void rankHandling::ShowHeadline(const char* key) {
    if (auto* label = menus::Need(*this, globalKillText, "globalKillText"))
        label->text = std::to_string(Prefs::GetInt(key));
}

// Draws without putting back, so no entry is used twice. randomList is cleared first, so a call
// with an already emptied list would leave no names at all.
void rankHandling::ShuffleList(std::vector<std::string>& inputList) {
    randomList.clear();
    while (!inputList.empty()) {
        const int i = engine::Random::Range(0, int(inputList.size()));
        randomList.push_back(std::move(inputList[size_t(i)]));
        inputList.erase(inputList.begin() + i);
    }
}

void rankHandling::Build() {
    isfirsttime = false;
    ShuffleList(Names);
    const long long balance = shop::Balance(keys::TotalEarning, kWho);
    const int rows = int(NamesInList.size());
    for (int i = 0; i < rows; ++i) {
        // Range leaves out its upper bound, hence the + 1: a drop is 10 to 33. It adds up over the
        // rows, so the scores fall strictly.
        DifferenceRange += engine::Random::Range(kLeastStep, kMostStep + 1);
        // Wide enough that an authored top value or drop near the integer limits cannot wrap.
        const long long s = (long long)MaxValue - DifferenceRange;
        // An equal score already gives the row to the player. With a top of 20000, a balance of
        // 19970 and drops of 10, 33 and 20, row 0 is a rival at 19990, row 1 (19957) becomes the
        // player's with his own 19970, and row 2 is a rival at 19937. The name drawn for the
        // player's row is not shown in that build.
        if (s > balance || isfirsttime) {
            if (i < int(randomList.size()))
                WriteRow(i, randomList[size_t(i)], s);
            else
                menus::Missing(*this, fmt::format("Names[{}]", i),
                               fmt::format("does not exist ({} names)", randomList.size()));
            engine::Log("enter in else");
        } else {
            PlacePlayer(i);
            engine::Log("enter in if");
        }
    }
    // Every score beat the balance, so the player replaces the rival just written on the last row.
    // Ten rows drop at most 330, so from 20000 any balance below 19670 ends here.
    if (!isfirsttime && rows > 0) {
        PlacePlayer(rows - 1);
        engine::Log("false");
    }
}

void rankHandling::PlacePlayer(int row) {
    // Set before the row is looked up, so the rows below go to rivals even when this one lacks a
    // part.
    isfirsttime = true;
    if (auto* nameRow = menus::Entry(*this, NamesInList, row, "NamesInList")) {
        engine::Transform* parent = nameRow->transform()->parent();
        if (auto* background = parent ? parent->gameObject()->GetComponent<engine::Image>() : nullptr)
            background->color = kPlayerRow;
        else
            menus::Missing(*this, fmt::format("NamesInList[{}]", row), "has no background image");
    }
    WriteRow(row, Prefs::GetString(keys::nameIs), shop::Balance(keys::TotalEarning, kWho));
}

void rankHandling::WriteRow(int row, const std::string& rival, long long score) {
    if (auto* go = menus::Entry(*this, AllScoresGameObject, row, "AllScoresGameObject")) {
        if (auto* label = go->GetComponent<engine::Text>())
            label->text = std::to_string(score) + kScorePad;
        else
            menus::Missing(*this, fmt::format("AllScoresGameObject[{}]", row), "has no Text");
    }
    if (auto* go = menus::Entry(*this, NamesInList, row, "NamesInList")) {
        if (auto* label = go->GetComponent<engine::Text>())
            label->text = kNamePad + rival;
        else
            menus::Missing(*this, fmt::format("NamesInList[{}]", row), "has no Text");
    }
}

void rankHandling::SwitchOff() {
    Names = randomList;
    DifferenceRange = 0;
}

}  // namespace game
