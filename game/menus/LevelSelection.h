#pragma once
// The main menu's four level groups, one per environment of its choice, each with its own open
// count and marked level in the store. Self-contained: nothing else reads what it writes, and
// the level scene does not take its choice. It switches the main menu's border images through
// `MMainMenu::Instance`.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

#define LEVEL_GROUP_FIELDS(X)                                                            \
    X(std::vector<engine::Ref<engine::GameObject>>, missionarr,                          \
      {}) /* the groups' panels, group 1 first */                                        \
    /* Level buttons of groups 1 to 4; child 1 of each is its lock, child 2 its mark. */ \
    X(std::vector<engine::Ref<engine::GameObject>>, Level, {})                           \
    X(std::vector<engine::Ref<engine::GameObject>>, Level1, {})                          \
    X(std::vector<engine::Ref<engine::GameObject>>, Level2, {})                          \
    X(std::vector<engine::Ref<engine::GameObject>>, Level3, {})                          \
    X(int, UnLockLevelNo, 0) /* the open count of each group as last shown */            \
    X(int, UnLockLevelNo1, 0)                                                            \
    X(int, UnLockLevelNo2, 0)                                                            \
    X(int, UnLockLevelNo3, 0)                                                            \
    X(engine::Ref<engine::Text>, levelingtext1, {})                                      \
    X(engine::Ref<engine::Text>, levelingtext2, {})

class LevelSelection : public engine::Behaviour {
public:
    ENGINE_TYPE(LevelSelection);

    // Which group is current; at most one is true. Kept for the run.
    static inline bool Mission = false;
    static inline bool Mission1 = false;
    static inline bool Mission2 = false;
    static inline bool Mission3 = false;
    static inline int UnlockLevelNumberCount = 0;  // shown in two labels; nothing raises it

    ENGINE_FIELDS(LEVEL_GROUP_FIELDS)

    void OnEnable() override;
    void Start() override;

    void mission1();
    void mission2();
    void mission3();
    void mission4();
    void LoadLevel(int levelNum);
    void LoadLevel1(int levelNum);
    void LoadLevel2(int levelNum);
    void LoadLevel3(int levelNum);

private:
    struct Group;
    static const Group kGroups[4];
    void ShowGroup(int g);
    void Mark(int g, int n);
    // Hides the three border images of the main menu that are not the current group's.
    void KeepBorder(int g);
};

}  // namespace game
