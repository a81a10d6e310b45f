#pragma once
// The menu controller: leads from the main panel through the mode, gun and level panels into
// the chosen mission, shows which missions are open, and hands the environment and mission to
// the level scene through the statics it inherits from the choice holder. It also keeps the
// menu music and sound switches and saves the typed profile name.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menus/GameLinks.h"
#include "game/progress/Choice.h"

namespace game {

#define MENU_FIELDS(X)                                                                          \
    X(engine::Ref<engine::GameObject>, MainP, {})                                               \
    X(engine::Ref<engine::GameObject>, ModeP, {})                                               \
    X(engine::Ref<engine::GameObject>, GunP, {})                                                \
    X(engine::Ref<engine::GameObject>, Gunpanel,                                                \
      {}) /* shown with GunP when coming from the mode panel */                                 \
    X(engine::Ref<engine::GameObject>, LevelP, {})  /* environment 0 */                         \
    X(engine::Ref<engine::GameObject>, LevelP1, {}) /* environment 1 */                         \
    X(engine::Ref<engine::GameObject>, SettingP, {})                                            \
    X(engine::Ref<engine::GameObject>, ProfileP, {})                                            \
    X(engine::Ref<engine::GameObject>, LoadingP, {})                                            \
    /* Mission buttons in mission order; child 0 of each is its lock, child 1 its highlight. */ \
    X(std::vector<engine::Ref<engine::GameObject>>, Levels, {})                                 \
    X(std::vector<engine::Ref<engine::GameObject>>, Levels1, {})                                \
    X(int, UnlockedLevels, 0)                 /* "Unlocked" as read at start */                 \
    X(int, UnlockedLevels1, 0)                /* "Unlocked1" as read at start */                \
    X(engine::Ref<engine::Button>, PlayB, {}) /* play button of LevelP */                       \
    X(engine::Ref<engine::Button>, playS, {}) /* play button of LevelP1 */                      \
    /* Labels. */                                                                               \
    X(engine::Ref<engine::Text>, totalkill, {})    /* "Kill" */                                 \
    X(engine::Ref<engine::Text>, TotalCoins, {})   /* "cash" */                                 \
    X(engine::Ref<engine::Text>, ProfileMoney, {}) /* "cash" */                                 \
    X(engine::Ref<engine::Text>, ProfileNamre, {}) /* the player's name */                      \
    /* Profile: the main panel's pictures by number, and the name field. */                     \
    X(std::vector<engine::Ref<engine::GameObject>>, ProfileImage, {})                           \
    X(engine::Ref<engine::InputField>, InputName, {})                                           \
    X(engine::Ref<GameLinks>, links, {}) /* the pages its link buttons open */

class Vonk_MenuScript : public engine::Behaviour, public choice::Vonk_MenuScript {
public:
    ENGINE_TYPE(Vonk_MenuScript);

    // Panels.
    ENGINE_FIELDS(MENU_FIELDS)

    void Start() override;

    void Select_Enviornment(int j);
    void Select_Level(int i);
    void Select_Level2(int j);
    void Gameply();
    void PlayLoading();

    void PlayButton();
    void BackMode();
    void ModeSelectButton();
    void BackGun();
    void GunSelectButton();
    void BackLevel();
    void LevelSelectButton();
    void GunSelet();
    void Setting();
    void ProfileCalled();

    void MUSICON();
    void MUSICOFF();
    void SOUNDON();
    void SOUNDOFF();

    void SaveProfile();
    void FileImage();

    void RateUs();
    void MoreGame();
    void Privacypolicy();

private:
    void Show(const engine::Ref<engine::GameObject>& go, const char* field, bool shown) const;
    // Bounds the stored open count of one environment to its buttons and shows their locks.
    int OpenMissions(const char* key, std::vector<engine::Ref<engine::GameObject>>& buttons,
                     const char* field);
    void Highlight(std::vector<engine::Ref<engine::GameObject>>& buttons, const char* field,
                   int selected);
    void SetMusicVolume(float volume);
};

}  // namespace game
