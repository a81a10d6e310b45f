#pragma once
// The main menu: the header with the player's name and the "TotalEarning" balance, the start
// button, the choice among four environments with their border images and three locked ones,
// the profile-name, settings, exit and ranking panels, and the panel of the nine-gun carousel.
// It grants the first-run coins and applies the stored volume; the level groups, the gun
// carousel and the settings panel reach it through `Instance`.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

#define MAIN_MENU_FIELDS(X)                                                                      \
    X(engine::Ref<engine::GameObject>, menuPanel, {})                                            \
    X(engine::Ref<engine::GameObject>, missionPanel, {})                                         \
    X(engine::Ref<engine::GameObject>, header, {})                                               \
    X(engine::Ref<engine::GameObject>, footer, {})                                               \
    X(engine::Ref<engine::GameObject>, startButton, {})                                          \
    X(engine::Ref<engine::GameObject>, NextBtn, {})                                              \
    X(engine::Ref<engine::GameObject>, EnvHold, {})      /* the environment panel */             \
    X(engine::Ref<engine::GameObject>, gunholdpanel, {}) /* the nine-gun carousel's panel */     \
    X(engine::Ref<engine::GameObject>, GunHoldNext, {})                                          \
    X(engine::Ref<engine::GameObject>, SettingPen, {})                                           \
    X(engine::Ref<engine::GameObject>, ExitPanel, {})                                            \
    X(engine::Ref<engine::GameObject>, userprofilepanel, {})                                     \
    X(engine::Ref<engine::GameObject>, RankPanel, {})                                            \
    X(engine::Ref<engine::GameObject>, loading, {})                                              \
    X(engine::Ref<engine::GameObject>, LockedBTnpanel, {}) /* notices of a locked environment */ \
    X(engine::Ref<engine::GameObject>, LockedBTnpanel1, {})                                      \
    X(engine::Ref<engine::GameObject>, LockedBtn1,                                               \
      {}) /* marks of the three locked environments */                                           \
    X(engine::Ref<engine::GameObject>, LockedBtn2, {})                                           \
    X(engine::Ref<engine::GameObject>, LockedBtn3, {})                                           \
    X(engine::Ref<engine::GameObject>, BorderimgArabic, {})                                      \
    X(engine::Ref<engine::GameObject>, BorderimgCity, {})                                        \
    X(engine::Ref<engine::GameObject>, BorderimgDesert, {})                                      \
    X(engine::Ref<engine::GameObject>, BorderimgShipment, {})                                    \
    X(engine::Ref<engine::GameObject>, desertenv, {}) /* named in a log line only */             \
    X(std::vector<engine::Ref<engine::GameObject>>, levelunlocbtn,                               \
      {}) /* entries 0 and 1 are used */                                                         \
    X(engine::Ref<engine::Animator>, anim,                                                       \
      {}) /* "Reset" and "ResetBack" bring the reset question */                                 \
    X(engine::Ref<engine::AudioSource>, audioSource, {})                                         \
    X(engine::Ref<engine::AudioClip>, nextButtonAudioClip, {})                                   \
    X(engine::Ref<engine::AudioClip>, backButtonAudioClip, {})                                   \
    X(engine::Ref<engine::Text>, headertext, {}) /* the player's name */                         \
    X(engine::Ref<engine::InputField>, inputtext, {})                                            \
    X(engine::Ref<engine::Text>, currency, {}) /* "TotalEarning" */                              \
    X(std::vector<std::string>, missionNames, {})

#define MAIN_MENU_STATE(X) X(int, missionIndex, 0) /* nothing changes it */

class MMainMenu : public engine::Behaviour {
public:
    ENGINE_TYPE(MMainMenu);

    static inline engine::Ref<MMainMenu> Instance;  // set when the menu is created
    static inline bool isplaybtn = false;  // true after PlayButton; read by the level groups

    // Panels and objects.
    ENGINE_FIELDS(MAIN_MENU_FIELDS)

    void Awake() override;
    void Start() override;

    void userprofilebtn();
    void userprofileCrossbtn();
    void StartButton();
    void PlayButton();
    void BackButton();
    void BackButtonLevel();
    void ArabicEnv();
    void ShipmentEnv();
    void CityEnv();
    void DesertEnv();
    void LockedBtnPress1();
    void LockedBtnPress2();
    void LockedBtnPress3();
    void GunShop();
    void HomeMainmenu();
    void EnableSettingPanel();
    void EnableExitPanel();
    void YesExitButton();
    void NoExitButton();
    void rankbtn();
    void Functionplay();
    void play();
    void firstlevelbtn();
    void LoadNewGame();
    void MoreApps();
    void RateUs();

    // The click sounds, each played once over whatever plays.
    void PlayNextClick();
    void PlayBackClick();
    void Show(const engine::Ref<engine::GameObject>& go, const char* field, bool shown) const;

private:
    struct Choice;
    void Choose(const Choice& c);
    void ApplyStoredVolume();
    void HideLockNotices();

    ENGINE_FIELDS(MAIN_MENU_STATE)
};

}  // namespace game
