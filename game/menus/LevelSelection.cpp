/*
 * Shows one of four level groups, opens its levels up to the stored count and keeps one of them
 * marked. ShowGroup switches the panels, bounds the count, unlocks the buttons and ends in Mark,
 * which stores the marked level and makes the group current. The mission buttons enter through
 * ShowGroup, the level buttons straight through Mark. The static flags carry the current group
 * across scene loads: OnEnable and Start read them to restore it, and Mark rewrites all four
 * together so that no two are true.
 */
#include "game/menus/LevelSelection.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/menus/Authored.h"
#include "game/menus/MMainMenu.h"
#include "game/progress/Keys.h"

namespace game {

using engine::Prefs;
using Buttons = std::vector<engine::Ref<engine::GameObject>>;

namespace {
// Upper bound for a stored count. A count is also the index of the highest open level, so 20 opens
// indexes 0 to 20.
constexpr int kHighestCount = 20;
constexpr int kLock = 1;  // child of a level button
constexpr int kMark = 2;
}  // namespace

// One level group: its flag, buttons, keys, count field and the border image it keeps.
struct LevelSelection::Group {
    bool* flag;
    // A member pointer, because the table is static and shared while the buttons belong to an
    // instance; `this->*` joins the two.
    Buttons LevelSelection::*buttons;
    const char* buttonsField;
    const char* openKey;
    const char* markKey;
    int LevelSelection::*count;
    engine::Ref<engine::GameObject> MMainMenu::*border;
};

// Row g also matches missionarr[g] and kNames[g] in KeepBorder, so a change of order here has to
// be made in both.
const LevelSelection::Group LevelSelection::kGroups[4] = {
    {&Mission, &LevelSelection::Level, "Level", keys::unlocked, keys::Level,
     &LevelSelection::UnLockLevelNo, &MMainMenu::BorderimgDesert},
    {&Mission1, &LevelSelection::Level1, "Level1", keys::unlocked2, keys::Level1,
     &LevelSelection::UnLockLevelNo1, &MMainMenu::BorderimgCity},
    {&Mission2, &LevelSelection::Level2, "Level2", keys::unlocked3, keys::Level2,
     &LevelSelection::UnLockLevelNo2, &MMainMenu::BorderimgArabic},
    {&Mission3, &LevelSelection::Level3, "Level3", keys::unlocked4, keys::Level3,
     &LevelSelection::UnLockLevelNo3, &MMainMenu::BorderimgShipment},
};

void LevelSelection::Describe(engine::TypeInfo<LevelSelection>& t) {
    t.base<engine::Behaviour>()
        .op("mission1", &LevelSelection::mission1)
        .op("mission2", &LevelSelection::mission2)
        .op("mission3", &LevelSelection::mission3)
        .op("mission4", &LevelSelection::mission4)
        .op("LoadLevel", &LevelSelection::LoadLevel)
        .op("LoadLevel1", &LevelSelection::LoadLevel1)
        .op("LoadLevel2", &LevelSelection::LoadLevel2)
        .op("LoadLevel3", &LevelSelection::LoadLevel3)
        .stat("Mission", &LevelSelection::Mission)
        .stat("Mission1", &LevelSelection::Mission1)
        .stat("Mission2", &LevelSelection::Mission2)
        .stat("Mission3", &LevelSelection::Mission3)
        .stat("UnlockLevelNumberCount", &LevelSelection::UnlockLevelNumberCount);
    ENGINE_DESCRIBE(t, LEVEL_GROUP_FIELDS);
}

void LevelSelection::OnEnable() {
    const std::string count = std::to_string(UnlockLevelNumberCount);
    if (auto* label = menus::Need(*this, levelingtext1, "levelingtext1")) label->text = count;
    if (auto* label = menus::Need(*this, levelingtext2, "levelingtext2")) label->text = count;
    // The current group marks its stored open count as it stands, without bounding it.
    for (int g = 0; g < 4; ++g)
        if (*kGroups[g].flag) {
            // Mark also stores this count as the marked level, replacing one picked earlier
            // through the level buttons. With no flag set, nothing is marked here.
            Mark(g, Prefs::GetInt(kGroups[g].openKey));
            break;
        }
}

void LevelSelection::Start() {
    if (MMainMenu::isplaybtn) ShowGroup(0);
    // Runs until the key is set to 1 at the end of the block, so a store that has been emptied
    // brings it back. It makes group 1 current whatever the flags held.
    if (Prefs::GetInt(keys::firsttermexe) == 0) {
        if (MMainMenu* menu = MMainMenu::Instance.get())
            menu->Show(menu->BorderimgDesert, "BorderimgDesert", true);
        else
            menus::Missing(*this, "MMainMenu.Instance", "is not in the scene");
        engine::Log("inStart");
        Mission = true;
        Mission1 = Mission2 = Mission3 = false;
        ShowGroup(0);
        Prefs::SetInt(keys::firsttermexe, 1);
    }
    // These four tests act as one choice although they aren't chained: ShowGroup(g) ends in Mark,
    // which clears the other flags. With Mission1 true, group 2 is shown and the tests for
    // Mission2 and Mission3 then fail.
    if (Mission) {
        ShowGroup(0);
        KeepBorder(0);
    }
    if (Mission1) {
        ShowGroup(1);
        engine::Log("dsf");
        KeepBorder(1);
    }
    if (Mission2) {
        engine::Log("d");
        ShowGroup(2);
        KeepBorder(2);
    }
    if (Mission3) {
        engine::Log("ds");
        ShowGroup(3);
        KeepBorder(3);
    }
}

// Hides borders but never shows the current group's own. Start is its one caller, so the mission
// buttons leave the borders alone.
void LevelSelection::KeepBorder(int g) {
    MMainMenu* menu = MMainMenu::Instance.get();
    if (!menu) {
        menus::Missing(*this, "MMainMenu.Instance", "is not in the scene");
        return;
    }
    static constexpr const char* kNames[4] = {"BorderimgDesert", "BorderimgCity", "BorderimgArabic",
                                              "BorderimgShipment"};
    for (int other = 0; other < 4; ++other)
        if (other != g) menu->Show(menu->*kGroups[other].border, kNames[other], false);
}

void LevelSelection::ShowGroup(int g) {
    const Group& group = kGroups[g];
    for (int i = 0; i < 4; ++i)
        if (i != g)
            if (auto* panel = menus::Entry(*this, missionarr, i, "missionarr"))
                panel->SetActive(false);
    if (auto* panel = menus::Entry(*this, missionarr, g, "missionarr")) panel->SetActive(true);

    const int stored = Prefs::GetInt(group.openKey);
    // The bounded count is written back and then read again, so the store itself is corrected: -3
    // becomes 0 and 27 becomes 20. The later log line still prints the value found at first.
    if (stored <= 0) Prefs::SetInt(group.openKey, 0);
    if (stored >= kHighestCount) Prefs::SetInt(group.openKey, kHighestCount);
    const int open = Prefs::GetInt(group.openKey);
    this->*group.count = open;
    if (g >= 2) {
        engine::Log("print3{}", stored);
        engine::Log("value is{}", open);
    }
    if (g >= 1) engine::Log("unlocled{}", open);

    Buttons& buttons = this->*group.buttons;
    menus::ShowChild(*this, buttons, open, kMark, group.buttonsField, true);
    // Levels above the count are left as authored.
    for (int i = 0; i <= open; ++i) {
        menus::ShowChild(*this, buttons, i, kLock, group.buttonsField, false);
        menus::SetPressable(*this, buttons, i, group.buttonsField, true);
    }
    // Moves the mark to the highest open level and makes this group current, which is how the
    // mission buttons change the flags.
    Mark(g, open);
}

// Takes n as given, without comparing it with the open count, so callers decide which levels may
// be marked.
void LevelSelection::Mark(int g, int n) {
    const Group& group = kGroups[g];
    Prefs::SetInt(group.markKey, n);
    for (int i = 0; i < 4; ++i) *kGroups[i].flag = i == g;
    if (g == 1) engine::Log("levNo1{}", n);
    if (g >= 2) {
        engine::Log("levNo{}", Prefs::GetInt(group.markKey));
        engine::Log("levNo1{}", n);
    }
    Buttons& buttons = this->*group.buttons;
    // Clears the mark on every button first, since the earlier marked level isn't known here; the
    // line after the loop then marks level n.
    for (int i = 0; i < int(buttons.size()); ++i)
        menus::ShowChild(*this, buttons, i, kMark, group.buttonsField, false);
    menus::ShowChild(*this, buttons, n, kMark, group.buttonsField, true);
}

void LevelSelection::mission1() {
    ShowGroup(0);
}

void LevelSelection::mission2() {
    ShowGroup(1);
}

void LevelSelection::mission3() {
    ShowGroup(2);
}

void LevelSelection::mission4() {
    ShowGroup(3);
}

// Loads no scene: it stores the level as group 1's marked one and makes that group current.
// levelNum is an index into the buttons, so the first level is 0.
void LevelSelection::LoadLevel(int levelNum) {
    Mark(0, levelNum);
}

void LevelSelection::LoadLevel1(int levelNum) {
    Mark(1, levelNum);
}

void LevelSelection::LoadLevel2(int levelNum) {
    Mark(2, levelNum);
}

void LevelSelection::LoadLevel3(int levelNum) {
    Mark(3, levelNum);
}

}  // namespace game
