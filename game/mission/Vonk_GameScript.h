#pragma once
// The spine of the level scene: starts the chosen mission, keeps the kill label, watches the
// kill and result flags the combat components raise, shows the success or failure panel, pays
// the win and opens the next mission; its buttons pause, resume, restart, go on or leave.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class WeaponBehavior;

class Vonk_GameScript : public engine::Behaviour {
public:
    ENGINE_TYPE(Vonk_GameScript);

    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> CompletePanel;
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> RewadedPanel;
    engine::Ref<engine::GameObject> WeaponPnel;
    engine::Ref<engine::GameObject> Victorypanel;
    engine::Ref<engine::GameObject> CanvesO;
    engine::Ref<engine::GameObject> Control;
    engine::Ref<engine::Text> Levelno;
    int Level = 0;
    engine::Ref<engine::Text> Kill;
    std::vector<engine::Ref<engine::GameObject>> Enemies;
    std::vector<engine::Ref<engine::Transform>> Position;
    std::vector<engine::Ref<engine::Transform>> PlayerPosition;
    std::vector<engine::Ref<engine::GameObject>> Levels;
    std::vector<int> enemycounternew;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> SnowEffects;
    engine::Ref<WeaponBehavior> grenade_object;  // the grenade; its `ammo` is the count
    engine::Ref<engine::GameObject> grenade_button;
    engine::Ref<engine::Text> Grenda_Text;
    bool respowndisable = false;
    engine::Ref<engine::GameObject> healthimage;

    // The kill and result protocol: program-run statics.
    static inline engine::Ref<Vonk_GameScript> instance;
    static inline int enemycounter = 0;
    static inline int Enemydies = 0;
    static inline int checkenemydead = 0;
    static inline bool EnemyDes = false;
    static inline bool FailCaled = false;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void Grenade_fun();
    void healthPick();
    void RewadedFunction();
    void RewadedClose();
    void WeaponFunction();
    void WeaponClose();
    void PanelSuces();
    void FailedLevel();
    void OnTimesUp();
    void PauseGame_Button();
    void ResumeCall_Button();
    void RestartCall_Button();
    void NextCall_Button();
    void MainMenuCall_Button();
    // A fresh countdown after the time-out (the extra time): a mission the clock alone failed
    // is back in play, so that its win still counts.
    void TimeGiven();

private:
    void ShowKills();
    void ClearResultFlags();
    int GrenadeAmmo() const;
    int totalkilll = 0;
    // Set by the first result panel that stops game time. It lives as long as this scene, so
    // only a scene-leaving button (a new level scene, a new controller) opens the next result,
    // or the extra time after a time-out (TimeGiven).
    enum class Result { Open, Won, Failed, TimedOut };
    Result result = Result::Open;
    bool Decide(Result outcome);  // false once a result has decided
};

}  // namespace game
