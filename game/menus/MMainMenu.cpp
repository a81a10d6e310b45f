/*
 * Runs the main menu by switching panels on and off and by keeping the player's choices in
 * preferences. Button handlers are published by name in Describe and change what is visible
 * through Show. Awake comes before Start: it grants the starting coins that Start then prints, and
 * it sets Instance, through which other code reaches this menu. The environment handlers each fill
 * a Choice for Choose, which sets the borders and writes the environment keys together.
 * Functionplay puts up the loading panel and leaves play to load the level scene later.
 */
#include "game/menus/MMainMenu.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "game/menus/Authored.h"
#include "game/progress/Keys.h"

namespace game {

using engine::Prefs;

namespace {
constexpr const char* kLevelScene = "Zovozer Izid";
// Stored as well as shown when the saved name is empty, so from then on it is an ordinary saved
// name.
constexpr const char* kDefaultName = "Nqmq4382";
constexpr int kFirstRunGrant = 1000;
constexpr float kLoadingDelay = 5.0f;  // s of game time behind the loading panel
}  // namespace

// One row of the environment choice: which of the three other borders shows, whether the
// first lock mark goes too, the four keys and the log line.
struct MMainMenu::Choice {
    bool arabic, city, shipment;  // border images shown (true) or hidden
    bool hideLock1;
    // Exactly one of the four is 1 in each choice passed to Choose, and the rest are 0.
    int arabicKey, cityKey, desertKey, shipKey;
    const char* line;  // null: "Ship" and the value of "Desert"
};

// The strings are the published names and are independent of the C++ names, so renaming a method
// here does not rename the operation that content asks for.
void MMainMenu::Describe(engine::TypeInfo<MMainMenu>& t) {
    t.base<engine::Behaviour>()
        .op("userprofilebtn", &MMainMenu::userprofilebtn)
        .op("userprofileCrossbtn", &MMainMenu::userprofileCrossbtn)
        .op("StartButton", &MMainMenu::StartButton)
        .op("PlayButton", &MMainMenu::PlayButton)
        .op("BackButton", &MMainMenu::BackButton)
        .op("BackButtonLevel", &MMainMenu::BackButtonLevel)
        .op("ArabicEnv", &MMainMenu::ArabicEnv)
        .op("ShipmentEnv", &MMainMenu::ShipmentEnv)
        .op("CityEnv", &MMainMenu::CityEnv)
        .op("DesertEnv", &MMainMenu::DesertEnv)
        .op("LockedBtnPress1", &MMainMenu::LockedBtnPress1)
        .op("LockedBtnPress2", &MMainMenu::LockedBtnPress2)
        .op("LockedBtnPress3", &MMainMenu::LockedBtnPress3)
        .op("GunShop", &MMainMenu::GunShop)
        .op("HomeMainmenu", &MMainMenu::HomeMainmenu)
        .op("EnableSettingPanel", &MMainMenu::EnableSettingPanel)
        .op("EnableExitPanel", &MMainMenu::EnableExitPanel)
        .op("YesExitButton", &MMainMenu::YesExitButton)
        .op("NoExitButton", &MMainMenu::NoExitButton)
        .op("rankbtn", &MMainMenu::rankbtn)
        .op("Functionplay", &MMainMenu::Functionplay)
        .op("play", &MMainMenu::play)
        .op("firstlevelbtn", &MMainMenu::firstlevelbtn)
        .op("LoadNewGame", &MMainMenu::LoadNewGame)
        .op("MoreApps", &MMainMenu::MoreApps)
        .op("RateUs", &MMainMenu::RateUs)
        .stat("Instance", &MMainMenu::Instance)
        .stat("isplaybtn", &MMainMenu::isplaybtn);
    // Both lists expand from the macros in the header, so a field added there is described without
    // a change here.
    ENGINE_DESCRIBE(t, MAIN_MENU_FIELDS);
    ENGINE_DESCRIBE(t, MAIN_MENU_STATE);
}

void MMainMenu::Show(const engine::Ref<engine::GameObject>& go, const char* field,
                     bool shown) const {
    menus::Show(*this, go, field, shown);
}

void MMainMenu::Awake() {
    // No part of the game writes "Firstattemp", so this happens at every creation.
    if (Prefs::GetInt(keys::Firstattemp) == 0) {
        for (int i = 0; i < 2; ++i)
            if (auto* entry = menus::Entry(*this, levelunlocbtn, i, "levelunlocbtn"))
                entry->SetActive(true);
    }
    // On a first run the stored name is still empty at this point; Start fills in the default.
    if (auto* label = menus::Need(*this, headertext, "headertext"))
        label->text = Prefs::GetString(keys::nameIs);
    // This key differs from the similarly spelled ones above and in StartButton. The grant
    // replaces the balance rather than adding to it, and the flag set with it keeps later visits
    // from resetting what the player has earned.
    if (Prefs::GetInt(keys::firstattempt) == 0) {
        Prefs::SetInt(keys::TotalEarning, kFirstRunGrant);
        Prefs::SetInt(keys::firstattempt, 1);
    }
    Instance = this;
}

void MMainMenu::Start() {
    Prefs::SetInt(keys::levelsUnLocked, 0);
    Prefs::SetInt(keys::gunsUnLocked, 0);
    // The flag is static and outlives the menu object, so a true left by an earlier visit has to
    // be cleared here.
    isplaybtn = false;
    ApplyStoredVolume();
    // userprofileCrossbtn can store an empty name too, and this brings the default back at the
    // next start of the menu.
    if (Prefs::GetString(keys::nameIs).empty()) {
        if (auto* label = menus::Need(*this, headertext, "headertext")) label->text = kDefaultName;
        Prefs::SetString(keys::nameIs, kDefaultName);
    }
    // Read after the grant in Awake, so a first run shows 1000. The label is written only here and
    // does not follow later changes to the balance.
    if (auto* label = menus::Need(*this, currency, "currency"))
        label->text = std::to_string(Prefs::GetInt(keys::TotalEarning));
}

// Only the listener is changed, never the stored value: a stored 1.4 is logged and applied as 1,
// and the same happens at the next start.
void MMainMenu::ApplyStoredVolume() {
    if (!Prefs::HasKey(keys::Volume)) return;
    // A value of another type reads as the default given here, and a volume is 0 to 1.
    float volume = Prefs::GetFloat(keys::Volume, NAN);
    // This test must come before the range check, because comparisons with NaN are false and it
    // would pass as a volume in range.
    if (std::isnan(volume)) {
        engine::Log("MMainMenu: \"Volume\" is not a number; the volume stays as it is");
        return;
    }
    if (volume < 0.0f || volume > 1.0f) {
        engine::Log("MMainMenu: \"Volume\" held {}; 0 to 1 is applied", volume);
        volume = engine::Mathf::Clamp01(volume);
    }
    engine::AudioListener::volume = volume;
}

void MMainMenu::PlayNextClick() {
    auto* source = menus::Need(*this, audioSource, "audioSource");
    // The clip is looked up only once the source is known to exist, so without a source the click
    // is skipped before the clip is considered.
    if (source && menus::Need(*this, nextButtonAudioClip, "nextButtonAudioClip"))
        source->PlayOneShot(nextButtonAudioClip);
}

void MMainMenu::PlayBackClick() {
    auto* source = menus::Need(*this, audioSource, "audioSource");
    if (source && menus::Need(*this, backButtonAudioClip, "backButtonAudioClip"))
        source->PlayOneShot(backButtonAudioClip);
}

void MMainMenu::HideLockNotices() {
    Show(LockedBTnpanel, "LockedBTnpanel", false);
    Show(LockedBTnpanel1, "LockedBTnpanel1", false);
}

void MMainMenu::userprofilebtn() {
    Show(userprofilepanel, "userprofilepanel", true);
    HideLockNotices();
    Show(gunholdpanel, "gunholdpanel", false);
    Show(EnvHold, "EnvHold", false);
    Show(startButton, "startButton", true);
    Show(SettingPen, "SettingPen", false);
}

void MMainMenu::userprofileCrossbtn() {
    // Without its field there is no typed name, and the stored one stays.
    if (auto* field = menus::Need(*this, inputtext, "inputtext")) {
        // One copy serves both the label and the preference, so the two agree. The text is stored
        // as typed, even when empty.
        const std::string typed = field->text();
        if (auto* label = menus::Need(*this, headertext, "headertext")) label->text = typed;
        Prefs::SetString(keys::nameIs, typed);
    }
    Show(userprofilepanel, "userprofilepanel", false);
}

void MMainMenu::StartButton() {
    isplaybtn = false;
    Show(header, "header", false);
    Show(footer, "footer", false);
    Show(startButton, "startButton", true);
    Show(menuPanel, "menuPanel", false);
    Prefs::SetInt(keys::nextClick, 0);
    // This is a third flag, separate from the one for the coins. The first press makes desert the
    // starting environment; later presses leave the player's own choice alone.
    if (Prefs::GetInt(keys::FirstAttempt) == 0) {
        Prefs::SetInt(keys::Desert, 1);
        Prefs::SetInt(keys::FirstAttempt, 1);
    }
}

void MMainMenu::PlayButton() {
    // Stays true until StartButton or the next start of the menu clears it.
    isplaybtn = true;
    Show(NextBtn, "NextBtn", false);
    Show(startButton, "startButton", false);
    PlayNextClick();
}

void MMainMenu::BackButton() {
    PlayBackClick();
    Show(EnvHold, "EnvHold", false);
    Show(menuPanel, "menuPanel", true);
}

void MMainMenu::BackButtonLevel() {
    PlayBackClick();
    Show(EnvHold, "EnvHold", true);
}

void MMainMenu::Choose(const Choice& c) {
    Show(BorderimgArabic, "BorderimgArabic", c.arabic);
    Show(BorderimgCity, "BorderimgCity", c.city);
    Show(BorderimgShipment, "BorderimgShipment", c.shipment);
    // Only CityEnv asks for this; after the other three choices the first mark stays as it was.
    if (c.hideLock1) Show(LockedBtn1, "LockedBtn1", false);
    Show(LockedBtn2, "LockedBtn2", false);
    Show(LockedBtn3, "LockedBtn3", false);
    // All four keys are written every time, so the environment chosen before is cleared and two
    // can never be left at 1 by this method.
    Prefs::SetInt(keys::Arabic, c.arabicKey);
    Prefs::SetInt(keys::City, c.cityKey);
    Prefs::SetInt(keys::Desert, c.desertKey);
    Prefs::SetInt(keys::Ship, c.shipKey);
    Prefs::SetInt(keys::DefaultEnv, 1);
    // The preferences must be written by now: ShipmentEnv has just set "Desert" to 0, so its line
    // reads "Ship0".
    if (c.line)
        engine::Log(c.line);
    else
        engine::Log("Ship{}", Prefs::GetInt(keys::Desert));
    HideLockNotices();
}

void MMainMenu::ArabicEnv() {
    Choose({true, false, false, false, 1, 0, 0, 0, "Arabic"});
}

void MMainMenu::ShipmentEnv() {
    // Its line carries "Desert" as just written.
    Choose({false, false, true, false, 0, 0, 0, 1, nullptr});
}

void MMainMenu::CityEnv() {
    Choose({false, true, false, true, 0, 1, 0, 0, "Snow"});
}

void MMainMenu::DesertEnv() {
    // The object may be unset, and its name is read only when it exists.
    engine::Log("desert env{}", desertenv ? desertenv->name : std::string("null"));
    // Moves the step on from 1 to 2 only, so pressing again at 2 or 3 does not set it back.
    // firstlevelbtn takes it from 2 to 3.
    if (Prefs::GetInt(keys::envstart) == 1) Prefs::SetInt(keys::envstart, 2);
    Choose({false, false, false, false, 0, 0, 1, 0, "Desert"});
}

// The three handlers for locked environments leave just the pressed one's mark showing. None
// writes a preference, so the environment chosen earlier remains the stored one.
void MMainMenu::LockedBtnPress1() {
    Show(LockedBtn1, "LockedBtn1", true);
    Show(LockedBtn2, "LockedBtn2", false);
    Show(LockedBtn3, "LockedBtn3", false);
    Show(BorderimgArabic, "BorderimgArabic", false);
    Show(BorderimgCity, "BorderimgCity", false);
    Show(BorderimgDesert, "BorderimgDesert", false);
    Show(LockedBTnpanel, "LockedBTnpanel", true);
    Show(LockedBTnpanel1, "LockedBTnpanel1", false);
}

void MMainMenu::LockedBtnPress2() {
    Show(LockedBtn1, "LockedBtn1", false);
    Show(LockedBtn2, "LockedBtn2", true);
    Show(LockedBtn3, "LockedBtn3", false);
    Show(BorderimgArabic, "BorderimgArabic", false);
    Show(BorderimgCity, "BorderimgCity", false);
    Show(LockedBTnpanel, "LockedBTnpanel", true);
    Show(LockedBTnpanel1, "LockedBTnpanel1", false);
}

// The third environment has its own notice, LockedBTnpanel1; the first two share LockedBTnpanel.
// Each handler hides the other notice so that both are not up together.
void MMainMenu::LockedBtnPress3() {
    Show(LockedBtn1, "LockedBtn1", false);
    Show(LockedBtn2, "LockedBtn2", false);
    Show(LockedBtn3, "LockedBtn3", true);
    Show(BorderimgArabic, "BorderimgArabic", false);
    Show(BorderimgCity, "BorderimgCity", false);
    Show(LockedBTnpanel, "LockedBTnpanel", false);
    Show(LockedBTnpanel1, "LockedBTnpanel1", true);
}

void MMainMenu::GunShop() {
    HideLockNotices();
    Show(NextBtn, "NextBtn", false);
    Show(EnvHold, "EnvHold", false);
    Show(GunHoldNext, "GunHoldNext", false);
}

void MMainMenu::HomeMainmenu() {
    Show(LockedBTnpanel, "LockedBTnpanel", false);
    // Undoes the hiding done by GunShop.
    Show(GunHoldNext, "GunHoldNext", true);
    Show(startButton, "startButton", true);
    Show(NextBtn, "NextBtn", false);
    Show(gunholdpanel, "gunholdpanel", false);
    Show(EnvHold, "EnvHold", false);
    Show(SettingPen, "SettingPen", false);
    Show(ExitPanel, "ExitPanel", false);
}

void MMainMenu::EnableSettingPanel() {
    HideLockNotices();
    PlayNextClick();
    Show(EnvHold, "EnvHold", false);
    Show(gunholdpanel, "gunholdpanel", false);
    Show(SettingPen, "SettingPen", true);
    Show(GunHoldNext, "GunHoldNext", true);
}

void MMainMenu::EnableExitPanel() {
    PlayNextClick();
    // Settings close before the exit question opens. NoExitButton removes only the question, so
    // settings stay closed after it.
    Show(SettingPen, "SettingPen", false);
    Show(ExitPanel, "ExitPanel", true);
}

void MMainMenu::YesExitButton() {
    engine::Application::Quit();
}

void MMainMenu::NoExitButton() {
    PlayBackClick();
    Show(ExitPanel, "ExitPanel", false);
}

void MMainMenu::rankbtn() {
    Show(RankPanel, "RankPanel", true);
}

// Returns at once with the panel up, and play follows after the delay. Calling play directly loads
// the scene with neither panel nor wait.
void MMainMenu::Functionplay() {
    Show(loading, "loading", true);
    Invoke(&MMainMenu::play, kLoadingDelay);
}

void MMainMenu::play() {
    engine::SceneManager::LoadScene(kLevelScene);
}

void MMainMenu::firstlevelbtn() {
    // Counts only after DesertEnv has brought the step to 2; at any other value the press changes
    // nothing.
    if (Prefs::GetInt(keys::envstart) == 2) Prefs::SetInt(keys::envstart, 3);
}

void MMainMenu::LoadNewGame() {
    if (auto* animator = menus::Need(*this, anim, "anim")) animator->SetEnabled(false);
    Show(menuPanel, "menuPanel", false);
    Show(missionPanel, "missionPanel", false);
    // The size is cast to int so that a negative index is compared as negative. With an empty list
    // even index 0 is refused, since 0 >= 0. The panels are already hidden by then.
    if (missionIndex < 0 || missionIndex >= int(missionNames.size())) {
        menus::Missing(*this, fmt::format("missionNames[{}]", missionIndex), "does not exist");
        return;
    }
    // Removes one key, the mission's name with "Saved" added: a mission named "M1" loses "M1Saved"
    // and the others keep theirs.
    Prefs::DeleteKey(missionNames[size_t(missionIndex)] + "Saved");
}

void MMainMenu::MoreApps() {}

void MMainMenu::RateUs() {}

}  // namespace game
