/*
 * Start fills the labels from the stored preferences, bounds the open mission counts and locks the
 * buttons beyond them. After that the menu is driven by button handlers, each of which shows one
 * step's panel and hides others. The choices travel in statics: Select_Enviornment sets Env, which
 * decides the level panel, and Select_Level or Select_Level2 sets LevelIndex, which outlives the
 * scene change. LevelSelectButton then raises the loading panel and schedules Gameply, which loads
 * the level scene.
 */
#include "game/menus/Vonk_MenuScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsCalls.h"
#include "game/menus/Authored.h"
#include "game/progress/Keys.h"

namespace game {

using engine::Prefs;

namespace {
constexpr const char* kLevelScene = "Zovozer Izid";
constexpr const char* kDefaultName = "User007";
constexpr float kLoadingDelay = 5.0f;  // s of game time behind the loading panel
}  // namespace

void Vonk_MenuScript::Describe(engine::TypeInfo<Vonk_MenuScript>& t) {
    t.base<engine::Behaviour>()
        .op("Select_Enviornment", &Vonk_MenuScript::Select_Enviornment)
        .op("Select_Level", &Vonk_MenuScript::Select_Level)
        .op("Select_Level2", &Vonk_MenuScript::Select_Level2)
        .op("Gameply", &Vonk_MenuScript::Gameply)
        .op("PlayLoading", &Vonk_MenuScript::PlayLoading)
        .op("PlayButton", &Vonk_MenuScript::PlayButton)
        .op("BackMode", &Vonk_MenuScript::BackMode)
        .op("ModeSelectButton", &Vonk_MenuScript::ModeSelectButton)
        .op("BackGun", &Vonk_MenuScript::BackGun)
        .op("GunSelectButton", &Vonk_MenuScript::GunSelectButton)
        .op("BackLevel", &Vonk_MenuScript::BackLevel)
        .op("LevelSelectButton", &Vonk_MenuScript::LevelSelectButton)
        .op("GunSelet", &Vonk_MenuScript::GunSelet)
        .op("Setting", &Vonk_MenuScript::Setting)
        .op("ProfileCalled", &Vonk_MenuScript::ProfileCalled)
        .op("MUSICON", &Vonk_MenuScript::MUSICON)
        .op("MUSICOFF", &Vonk_MenuScript::MUSICOFF)
        .op("SOUNDON", &Vonk_MenuScript::SOUNDON)
        .op("SOUNDOFF", &Vonk_MenuScript::SOUNDOFF)
        .op("SaveProfile", &Vonk_MenuScript::SaveProfile)
        .op("FileImage", &Vonk_MenuScript::FileImage)
        .op("RateUs", &Vonk_MenuScript::RateUs)
        .op("MoreGame", &Vonk_MenuScript::MoreGame)
        .op("Privacypolicy", &Vonk_MenuScript::Privacypolicy)
        .stat("Env", &Vonk_MenuScript::Env)
        .stat("LevelIndex", &Vonk_MenuScript::LevelIndex);
    ENGINE_DESCRIBE(t, MENU_FIELDS);
}

// Adds this component to the arguments of the shared helper, so the handlers pass just the field,
// its name and the wanted state.
void Vonk_MenuScript::Show(const engine::Ref<engine::GameObject>& go, const char* field,
                           bool shown) const {
    menus::Show(*this, go, field, shown);
}

void Vonk_MenuScript::Start() {
    // The level hands over from its pause and result panels with game time stopped, and the
    // loading delay below counts game time.
    engine::Time::timeScale = 1;
    if (auto* label = menus::Need(*this, totalkill, "totalkill"))
        label->text = std::to_string(Prefs::GetInt(keys::Kill));
    // Read before OpenMissions runs, so these two hold the stored counts as they were, not the
    // bounded ones.
    UnlockedLevels = Prefs::GetInt(keys::Unlocked);
    UnlockedLevels1 = Prefs::GetInt(keys::Unlocked1);

    std::string stored = Prefs::GetString(keys::nameIs);
    // The default is written back as well as shown, so later readers of the key find the same
    // name. An empty name saved by SaveProfile is also replaced here on the next start.
    if (stored.empty()) {
        stored = kDefaultName;
        Prefs::SetString(keys::nameIs, stored);
    }
    if (auto* label = menus::Need(*this, ProfileNamre, "ProfileNamre")) label->text = stored;

    const std::string coins = std::to_string(Prefs::GetInt(keys::cash));
    if (auto* label = menus::Need(*this, TotalCoins, "TotalCoins")) label->text = coins;
    if (auto* label = menus::Need(*this, ProfileMoney, "ProfileMoney")) label->text = coins;

    OpenMissions(keys::Unlocked, Levels, "Levels");
    OpenMissions(keys::Unlocked1, Levels1, "Levels1");

    // The profile panel opens by itself until the agree key is set, which SaveProfile does, as
    // does consent on the splash scene.
    Show(ProfileP, "ProfileP", Prefs::GetInt(keys::agree) == 0);
    FileImage();
    ads::OnShowBannerTop();
}

// The stored value is the index of the last open mission, not a number of missions. With five
// buttons and 2 stored, missions 0 to 2 can be pressed and 3 and 4 show their locks. Returns the
// bounded index, or 0 without touching the key when there are no buttons.
int Vonk_MenuScript::OpenMissions(const char* key,
                                  std::vector<engine::Ref<engine::GameObject>>& buttons,
                                  const char* field) {
    if (buttons.empty()) {
        menus::Missing(*this, field, "has no mission buttons");
        return 0;
    }
    const int count = int(buttons.size());
    int open = Prefs::GetInt(key);
    // The last valid index is count - 1: with five buttons a stored 7 becomes 4, and every mission
    // is open. The bounded value is stored, so the key stays within the button list.
    if (open >= count) {
        open = count - 1;
        Prefs::SetInt(key, open);
    } else if (open < 0) {
        // A count below 0 would lock even the first mission, which is always open.
        engine::Log("Vonk_MenuScript: \"{}\" held {}; stored as 0", key, open);
        open = 0;
        Prefs::SetInt(key, open);
    }
    for (int i = 0; i < count; ++i) {
        if (auto* button = menus::Entry(*this, buttons, i, field)) button->SetActive(true);
        // Lock and pressability are set from the same comparison, turned round, so a button is
        // either locked or pressable. Both are written for each button, whatever state the scene
        // gave it.
        menus::ShowChild(*this, buttons, i, 0, field, i > open);
        menus::SetPressable(*this, buttons, i, field, i <= open);
    }
    return open;
}

void Vonk_MenuScript::Select_Enviornment(int j) {
    // Nothing is shown yet; GunSelectButton reads this later to choose between LevelP and LevelP1.
    Env = j;
}

void Vonk_MenuScript::Highlight(std::vector<engine::Ref<engine::GameObject>>& buttons,
                                const char* field, int selected) {
    // All highlights go off before the chosen one goes on, so no earlier choice stays lit and
    // choosing the same button twice leaves it lit.
    for (int i = 0; i < int(buttons.size()); ++i)
        menus::ShowChild(*this, buttons, i, 1, field, false);
    menus::ShowChild(*this, buttons, selected, 1, field, true);
}

void Vonk_MenuScript::Select_Level(int i) {
    // Both mission lists write this one index, so the level needs Env as well to tell mission 2 of
    // one environment from mission 2 of the other.
    LevelIndex = i;
    if (auto* play = menus::Need(*this, PlayB, "PlayB")) play->interactable = true;
    Highlight(Levels, "Levels", i);
}

void Vonk_MenuScript::Select_Level2(int j) {
    LevelIndex = j;
    // LevelP1 has a play button of its own, so this list enables playS where Select_Level enables
    // PlayB.
    if (auto* play = menus::Need(*this, playS, "playS")) play->interactable = true;
    Highlight(Levels1, "Levels1", j);
}

void Vonk_MenuScript::Gameply() {
    engine::SceneManager::LoadScene(kLevelScene);
}

void Vonk_MenuScript::PlayLoading() {
    Show(ModeP, "ModeP", true);
}

void Vonk_MenuScript::PlayButton() {
    // The mode panel comes up on the next frame.
    Invoke(&Vonk_MenuScript::PlayLoading, 0.0f);
    Show(MainP, "MainP", false);
    Show(GunP, "GunP", false);
    Show(LevelP, "LevelP", false);
    Show(SettingP, "SettingP", false);
    Show(ProfileP, "ProfileP", false);
    ads::OnShowInterstitial();
}

void Vonk_MenuScript::BackMode() {
    Show(MainP, "MainP", true);
    Show(ModeP, "ModeP", false);
    Show(GunP, "GunP", false);
    Show(LevelP, "LevelP", false);
    Show(SettingP, "SettingP", false);
    Show(ProfileP, "ProfileP", false);
    ads::OnShowInterstitial();
}

void Vonk_MenuScript::ModeSelectButton() {
    Show(GunP, "GunP", true);
    // BackLevel returns to the gun step by showing GunP alone; Gunpanel is switched on only on the
    // way in from the mode panel.
    Show(Gunpanel, "Gunpanel", true);
    Show(ModeP, "ModeP", false);
    Show(MainP, "MainP", false);
    Show(LevelP, "LevelP", false);
    Show(SettingP, "SettingP", false);
    Show(ProfileP, "ProfileP", false);
    ads::OnShowInterstitial();
}

void Vonk_MenuScript::BackGun() {
    Show(ModeP, "ModeP", true);
    Show(MainP, "MainP", false);
    Show(GunP, "GunP", false);
    Show(Gunpanel, "Gunpanel", false);
    Show(LevelP, "LevelP", false);
    Show(SettingP, "SettingP", false);
    Show(ProfileP, "ProfileP", false);
    ads::OnShowInterstitial();
}

void Vonk_MenuScript::GunSelectButton() {
    // Any other environment shows neither level panel.
    if (Env == 0) {
        Show(LevelP, "LevelP", true);
        // The other level panel is hidden explicitly, because the two share this step and an
        // earlier visit may have left it showing.
        Show(LevelP1, "LevelP1", false);
    } else if (Env == 1) {
        Show(LevelP1, "LevelP1", true);
        Show(LevelP, "LevelP", false);
    }
    Show(ModeP, "ModeP", false);
    Show(MainP, "MainP", false);
    Show(GunP, "GunP", false);
    Show(Gunpanel, "Gunpanel", false);
    Show(SettingP, "SettingP", false);
    Show(ProfileP, "ProfileP", false);
    ads::OnShowInterstitial();
}

void Vonk_MenuScript::BackLevel() {
    Show(GunP, "GunP", true);
    Show(ModeP, "ModeP", false);
    Show(MainP, "MainP", false);
    Show(LevelP, "LevelP", false);
    Show(SettingP, "SettingP", false);
    Show(ProfileP, "ProfileP", false);
    Show(LevelP1, "LevelP1", false);
    ads::OnShowInterstitial();
}

void Vonk_MenuScript::LevelSelectButton() {
    Show(LoadingP, "LoadingP", true);
    // The level loads after 5 s of game time, which runs because Start set timeScale back to 1.
    // The choice in Env and LevelIndex must be made by then.
    Invoke(&Vonk_MenuScript::Gameply, kLoadingDelay);
    Show(ModeP, "ModeP", false);
    Show(MainP, "MainP", false);
    Show(GunP, "GunP", false);
    Show(LevelP, "LevelP", false);
    Show(SettingP, "SettingP", false);
    Show(ProfileP, "ProfileP", false);
    ads::OnShowInterstitial();
}

void Vonk_MenuScript::GunSelet() {
    // Hides the panel only; a Gameply call already scheduled by LevelSelectButton is not cancelled
    // here.
    Show(LoadingP, "LoadingP", false);
}

void Vonk_MenuScript::Setting() {
    // Unlike the mode, gun and level steps, opening the settings or the profile asks for no
    // interstitial.
    Show(SettingP, "SettingP", true);
    Show(ModeP, "ModeP", false);
    Show(MainP, "MainP", false);
    Show(GunP, "GunP", false);
    Show(LevelP, "LevelP", false);
    Show(ProfileP, "ProfileP", false);
}

void Vonk_MenuScript::ProfileCalled() {
    Show(ProfileP, "ProfileP", true);
    Show(ModeP, "ModeP", false);
    Show(MainP, "MainP", false);
    Show(GunP, "GunP", false);
    Show(LevelP, "LevelP", false);
    Show(SettingP, "SettingP", false);
}

void Vonk_MenuScript::SetMusicVolume(float volume) {
    // The music source sits on the menu's own object, so this changes that one source, while the
    // sound switches below act on the listener and with it on everything heard.
    if (auto* music = GetComponent<engine::AudioSource>())
        music->volume = volume;
    else
        menus::Missing(*this, "its object's AudioSource (the menu music)");
}

void Vonk_MenuScript::MUSICON() {
    SetMusicVolume(1.0f);
}

void Vonk_MenuScript::MUSICOFF() {
    SetMusicVolume(0.0f);
}

void Vonk_MenuScript::SOUNDON() {
    // The listener's pause: the sound is off after this one and on after SOUNDOFF.
    engine::AudioListener::pause = true;
}

void Vonk_MenuScript::SOUNDOFF() {
    engine::AudioListener::pause = false;
}

void Vonk_MenuScript::SaveProfile() {
    // Saving the profile counts as agreeing, even when the name field is absent, so Start no
    // longer opens the panel by itself.
    Prefs::SetInt(keys::agree, 1);
    // Without its field there is no typed name, and the stored one stays.
    if (auto* field = menus::Need(*this, InputName, "InputName")) {
        const std::string typed = field->text();
        // The label is updated here because Start, the other place that fills it, has already run.
        if (auto* label = menus::Need(*this, ProfileNamre, "ProfileNamre")) label->text = typed;
        Prefs::SetString(keys::nameIs, typed);
    }
    Show(ProfileP, "ProfileP", false);
    Show(MainP, "MainP", true);
}

void Vonk_MenuScript::FileImage() {
    // The stored number is an index into ProfileImage. Only that picture is switched on; the
    // others keep the state the scene gave them.
    const int selected = Prefs::GetInt(keys::Selected_Image);
    if (auto* picture = menus::Entry(*this, ProfileImage, selected, "ProfileImage"))
        picture->SetActive(true);
}

void Vonk_MenuScript::RateUs() { OpenStorePage(links.get(), "Vonk_MenuScript"); }
void Vonk_MenuScript::MoreGame() { OpenDeveloperPage(links.get(), "Vonk_MenuScript"); }
void Vonk_MenuScript::Privacypolicy() { OpenPrivacyPolicy(links.get(), "Vonk_MenuScript"); }

}  // namespace game
