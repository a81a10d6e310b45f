#include "game/mission/Vonk_GameScript.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsCalls.h"
#include "game/common/Show.h"
#include "game/progress/Choice.h"
#include "game/progress/Coins.h"
#include "game/progress/Keys.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using choice::Vonk_MenuScript;
using engine::Prefs;
using engine::Time;

namespace {
constexpr const char* kLevelScene = "Zovozer Izid";
constexpr const char* kMenuScene = "Vererov EzorEzor";

// Authored tables are indexed by the menu's choice; an entry that is missing is an authoring
// fault, logged instead of read past the end.
template <typename T>
T* Entry(const std::vector<engine::Ref<T>>& list, int index, const char* table) {
    if (index >= 0 && index < int(list.size()) && list[size_t(index)])
        return list[size_t(index)].get();
    engine::Log("Vonk_GameScript: no entry {} in {}", index, table);
    return nullptr;
}
}  // namespace

void Vonk_GameScript::Describe(engine::TypeInfo<Vonk_GameScript>& t) {
    t.base<engine::Behaviour>()
        .op("Grenade_fun", &Vonk_GameScript::Grenade_fun)
        .op("healthPick", &Vonk_GameScript::healthPick)
        .op("RewadedFunction", &Vonk_GameScript::RewadedFunction)
        .op("RewadedClose", &Vonk_GameScript::RewadedClose)
        .op("WeaponFunction", &Vonk_GameScript::WeaponFunction)
        .op("WeaponClose", &Vonk_GameScript::WeaponClose)
        .op("PanelSuces", &Vonk_GameScript::PanelSuces)
        .op("FailedLevel", &Vonk_GameScript::FailedLevel)
        .op("OnTimesUp", &Vonk_GameScript::OnTimesUp)
        .op("PauseGame_Button", &Vonk_GameScript::PauseGame_Button)
        .op("ResumeCall_Button", &Vonk_GameScript::ResumeCall_Button)
        .op("RestartCall_Button", &Vonk_GameScript::RestartCall_Button)
        .op("NextCall_Button", &Vonk_GameScript::NextCall_Button)
        .op("MainMenuCall_Button", &Vonk_GameScript::MainMenuCall_Button)
        .stat("instance", &Vonk_GameScript::instance)
        .stat("enemycounter", &Vonk_GameScript::enemycounter)
        .stat("Enemydies", &Vonk_GameScript::Enemydies)
        .stat("checkenemydead", &Vonk_GameScript::checkenemydead)
        .stat("EnemyDes", &Vonk_GameScript::EnemyDes)
        .stat("FailCaled", &Vonk_GameScript::FailCaled);
    ENGINE_DESCRIBE(t, MISSION_FIELDS);
    ENGINE_DESCRIBE(t, MISSION_STATE);
}

void Vonk_GameScript::Start() {
    instance = this;
    if (Vonk_MenuScript::Env == 0) Show(SnowEffects, false);
    if (Vonk_MenuScript::Env == 1) Show(SnowEffects, true);
    for (size_t i = 1; i < Levels.size(); ++i) Show(Levels[i], false);

    const int index = Vonk_MenuScript::LevelIndex;
    if (index >= 0 && index < int(enemycounternew.size()))
        enemycounter = enemycounternew[size_t(index)];
    else
        engine::Log("Vonk_GameScript: no entry {} in enemycounternew", index);
    if (auto level = Entry(Levels, index, "Levels")) level->SetActive(true);

    Level = index + 1;
    if (Levelno) Levelno->text = std::to_string(Level);
    totalkilll = enemycounter;
    ShowKills();

    // Position only: the player keeps its authored facing.
    if (auto start = Entry(PlayerPosition, index, "PlayerPosition"); start && Player)
        Player->transform()->SetPosition(start->position());

    Grenade_fun();
    if (grenade_object) grenade_object->ammo = Prefs::GetInt(keys::Gren);
    ads::OnShowBannerTop();
}

void Vonk_GameScript::Update() {
    if (checkenemydead == 1) ShowKills();
    // A new call every frame the flag is seen. The first one to run stops game time and
    // decides the mission; see PanelSuces for the ones that still fall due.
    if (EnemyDes) Invoke(&Vonk_GameScript::PanelSuces, 3.0f);
    if (FailCaled) Invoke(&Vonk_GameScript::FailedLevel, 1.0f);
}

void Vonk_GameScript::OnApplicationQuit() {
    respowndisable = true;
}

void Vonk_GameScript::ShowKills() {
    if (Kill) Kill->text = fmt::format("{}/{}", Enemydies, totalkilll);
}

int Vonk_GameScript::GrenadeAmmo() const {
    return grenade_object ? grenade_object->ammo : 0;
}

void Vonk_GameScript::Grenade_fun() {
    // The stored count from before this call decides the button.
    Show(grenade_button, Prefs::GetInt(keys::Gren) > 0);
    int ammo = GrenadeAmmo();
    Prefs::SetInt(keys::Gren, ammo);
    if (Grenda_Text) Grenda_Text->text = std::to_string(ammo);
}

void Vonk_GameScript::healthPick() {
    Show(healthimage, true);
}

void Vonk_GameScript::RewadedFunction() {
    Show(RewadedPanel, true);
    Time::timeScale = 0;
}

void Vonk_GameScript::RewadedClose() {
    Show(RewadedPanel, false);
    Time::timeScale = 1;
}

void Vonk_GameScript::WeaponFunction() {
    Show(Control, false);
    Show(WeaponPnel, true);
}

void Vonk_GameScript::WeaponClose() {
    Show(WeaponPnel, false);
    Show(Control, true);
}

// The calls scheduled every frame while a result flag is up are packed as densely as those
// frames were short: several fall due in one long frame, or in one frame once slow motion has
// ended, and all of them run when game time is resumed behind the panel. Only the first may
// open a panel, pay or unlock.
bool Vonk_GameScript::Decide(Result outcome) {
    if (result != Result::Open) return false;
    result = outcome;
    return true;
}

void Vonk_GameScript::PanelSuces() {
    if (!Decide(Result::Won)) return;
    Show(Victorypanel, false);
    Show(Control, false);
    Time::timeScale = 0;
    Show(CompletePanel, true);
    EnemyDes = false;
    Show(CanvesO, false);
    coins::Pay(coins::kWinReward);

    const char* key = Vonk_MenuScript::Env == 0   ? keys::Unlocked
                      : Vonk_MenuScript::Env == 1 ? keys::Unlocked1
                                                  : nullptr;
    if (key) {
        int open = Prefs::GetInt(key);
        if (open <= Vonk_MenuScript::LevelIndex) Prefs::SetInt(key, open + 1);
    }
}

void Vonk_GameScript::FailedLevel() {
    if (!Decide(Result::Failed)) return;
    Show(Control, false);
    Show(FailPanel, true);
    Time::timeScale = 0;
}

// Not a queued call: the timer reports once per countdown, and a fresh countdown given after a
// failure may stop the game again; it never fails a mission already won.
void Vonk_GameScript::OnTimesUp() {
    if (result == Result::Won) return;
    if (result == Result::Open) result = Result::TimedOut;
    Show(FailPanel, true);
    Show(Control, false);
    Time::timeScale = 0;
}

void Vonk_GameScript::TimeGiven() {
    if (result == Result::TimedOut) result = Result::Open;
}

void Vonk_GameScript::PauseGame_Button() {
    respowndisable = true;
    Show(Control, false);
    Show(PausePanel, true);
    Time::timeScale = 0;
}

void Vonk_GameScript::ResumeCall_Button() {
    respowndisable = false;
    Show(Control, true);
    Show(PausePanel, false);
    Time::timeScale = 1;
    ads::OnShowBannerTop();
}

void Vonk_GameScript::ClearResultFlags() {
    EnemyDes = false;
    FailCaled = false;
    Enemydies = 0;
}

void Vonk_GameScript::RestartCall_Button() {
    respowndisable = true;
    engine::Log("Restart Funcyion");
    engine::SceneManager::LoadScene(kLevelScene);
    Time::timeScale = 1;
    ClearResultFlags();
}

void Vonk_GameScript::NextCall_Button() {
    respowndisable = true;
    if (Vonk_MenuScript::LevelIndex < 9) {
        Vonk_MenuScript::LevelIndex += 1;
        engine::SceneManager::LoadScene(kLevelScene);
    } else {
        engine::SceneManager::LoadScene(kMenuScene);
    }
    Show(CompletePanel, false);
    ClearResultFlags();
}

void Vonk_GameScript::MainMenuCall_Button() {
    respowndisable = true;
    engine::SceneManager::LoadScene(kMenuScene);
    ClearResultFlags();
    ads::OnShowInterstitial();
}

}  // namespace game
