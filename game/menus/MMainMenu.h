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
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class MMainMenu : public engine::Behaviour {
public:
    ENGINE_TYPE(MMainMenu);

    static inline engine::Ref<MMainMenu> Instance;  // set when the menu is created
    static inline bool isplaybtn = false;  // true after PlayButton; read by the level groups

    // Panels and objects.
    engine::Ref<engine::GameObject> menuPanel;
    engine::Ref<engine::GameObject> missionPanel;
    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::GameObject> footer;
    engine::Ref<engine::GameObject> startButton;
    engine::Ref<engine::GameObject> NextBtn;
    engine::Ref<engine::GameObject> EnvHold;       // the environment panel
    engine::Ref<engine::GameObject> gunholdpanel;  // the nine-gun carousel's panel
    engine::Ref<engine::GameObject> GunHoldNext;
    engine::Ref<engine::GameObject> SettingPen;
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::GameObject> userprofilepanel;
    engine::Ref<engine::GameObject> RankPanel;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> LockedBTnpanel;  // notices of a locked environment
    engine::Ref<engine::GameObject> LockedBTnpanel1;
    engine::Ref<engine::GameObject> LockedBtn1;  // marks of the three locked environments
    engine::Ref<engine::GameObject> LockedBtn2;
    engine::Ref<engine::GameObject> LockedBtn3;
    engine::Ref<engine::GameObject> BorderimgArabic;
    engine::Ref<engine::GameObject> BorderimgCity;
    engine::Ref<engine::GameObject> BorderimgDesert;
    engine::Ref<engine::GameObject> BorderimgShipment;
    engine::Ref<engine::GameObject> desertenv;                   // named in a log line only
    std::vector<engine::Ref<engine::GameObject>> levelunlocbtn;  // entries 0 and 1 are used

    engine::Ref<engine::Animator> anim;  // "Reset" and "ResetBack" bring the reset question
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> nextButtonAudioClip;
    engine::Ref<engine::AudioClip> backButtonAudioClip;

    engine::Ref<engine::Text> headertext;  // the player's name
    engine::Ref<engine::InputField> inputtext;
    engine::Ref<engine::Text> currency;  // "TotalEarning"

    std::vector<std::string> missionNames;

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

    int missionIndex = 0;  // nothing changes it
};

}  // namespace game
