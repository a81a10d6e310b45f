#pragma once
// The spine of the level scene: starts the chosen mission, keeps the kill label, watches the
// kill and result flags the combat components raise, shows the success or failure panel, pays
// the win and opens the next mission; its buttons pause, resume, restart, go on or leave.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class WeaponBehavior;

#define MISSION_FIELDS(X)                                                                         \
    X(engine::Ref<engine::GameObject>, PausePanel, {})                                            \
    X(engine::Ref<engine::GameObject>, CompletePanel, {})                                         \
    X(engine::Ref<engine::GameObject>, FailPanel, {})                                             \
    X(engine::Ref<engine::GameObject>, RewadedPanel, {})                                          \
    X(engine::Ref<engine::GameObject>, WeaponPnel, {})                                            \
    X(engine::Ref<engine::GameObject>, Victorypanel, {})                                          \
    X(engine::Ref<engine::GameObject>, CanvesO, {})                                               \
    X(engine::Ref<engine::GameObject>, Control, {})                                               \
    X(engine::Ref<engine::Text>, Levelno, {})                                                     \
    X(int, Level, 0)                                                                              \
    X(engine::Ref<engine::Text>, Kill, {})                                                        \
    X(std::vector<engine::Ref<engine::GameObject>>, Enemies, {})                                  \
    X(std::vector<engine::Ref<engine::Transform>>, Position, {})                                  \
    X(std::vector<engine::Ref<engine::Transform>>, PlayerPosition, {})                            \
    X(std::vector<engine::Ref<engine::GameObject>>, Levels, {})                                   \
    X(std::vector<int>, enemycounternew, {})                                                      \
    X(engine::Ref<engine::GameObject>, Player, {})                                                \
    X(engine::Ref<engine::GameObject>, SnowEffects, {})                                           \
    X(engine::Ref<WeaponBehavior>, grenade_object, {}) /* the grenade; its `ammo` is the count */ \
    X(engine::Ref<engine::GameObject>, grenade_button, {})                                        \
    X(engine::Ref<engine::Text>, Grenda_Text, {})                                                 \
    X(bool, respowndisable, false)                                                                \
    X(engine::Ref<engine::GameObject>, healthimage, {})

#define MISSION_STATE(X) X(int, totalkilll, 0)

class Vonk_GameScript : public engine::Behaviour {
public:
    ENGINE_TYPE(Vonk_GameScript);

    ENGINE_FIELDS(MISSION_FIELDS)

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
    ENGINE_FIELDS(MISSION_STATE)
    // Set by the first result panel that stops game time. It lives as long as this scene, so
    // only a scene-leaving button (a new level scene, a new controller) opens the next result,
    // or the extra time after a time-out (TimeGiven).
    enum class Result { Open, Won, Failed, TimedOut };
    Result result = Result::Open;
    bool Decide(Result outcome);  // false once a result has decided
};

}  // namespace game
