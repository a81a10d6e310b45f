#pragma once
// The main menu's nine-gun carousel: up to nine guns, sold for "TotalEarning" (a balance kept
// apart from "cash"), each owned through its own key "Gun1".."Gun9". Playing a gun from it
// switches the main menu's panels through `MMainMenu::Instance`. The buttons follow the lock
// rule one frame behind: each frame shows the lock state computed at the end of the last one.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class MMainMenu;

#define LOCKER_FIELDS(X)                                                                           \
    X(int, vehicleindex, 0)  /* the arrows' own position */                                        \
    X(bool, isLocked, false) /* the gun on show is not owned; recomputed every frame */            \
    X(std::vector<engine::Ref<engine::Transform>>, GunList, {}) /* the gun models, nine at most */ \
    X(std::vector<engine::Ref<engine::GameObject>>, Specifications, {})                            \
    X(std::vector<engine::Ref<engine::GameObject>>, nameOfGuns, {})                                \
    X(std::vector<int>, GunsPrice, {})                /* "TotalEarning" coins */                   \
    X(engine::Ref<engine::Text>, GunPrice, {})        /* "$" and the price of the gun on show */   \
    X(engine::Ref<engine::Text>, totalEarningTxt, {}) /* "$ " and the balance */                   \
    X(engine::Ref<engine::GameObject>, playButton, {})                                             \
    X(engine::Ref<engine::GameObject>, BuyButton, {})                                              \
    X(engine::Ref<engine::GameObject>, Lock, {})                                                   \
    X(engine::Ref<engine::GameObject>, price, {})                                                  \
    X(engine::Ref<engine::GameObject>, insuficientCash,                                            \
      {}) /* not enough coins, with a video offer */                                               \
    X(engine::Ref<engine::GameObject>, leftButton, {})                                             \
    X(engine::Ref<engine::GameObject>, rightButton, {})

class GunSelection : public engine::Behaviour {
public:
    ENGINE_TYPE(GunSelection);

    static inline int activeObjectIdx = 0;  // the gun on show, from 0

    ENGINE_FIELDS(LOCKER_FIELDS)

    void Awake() override;
    void Start() override;
    void Update() override;

    void NextVehicle();
    void PreviousVehicle();
    void SelectGun(int id);
    void Play();
    void ShowDialogs();
    void LockFree();
    void Wait();
    void Bact_To_MainMenu();
    void NobtnOnWatchVideo();
    void watchVideo() {}
    void Firesound(int) {}

private:
    void ShowActive(bool withName);
    void ShowBalance();
    // Shows or hides one of the main menu's panels; without a main menu it is logged.
    using Panel = engine::Ref<engine::GameObject> MMainMenu::*;
    void MainMenuShow(Panel panel, const char* field, bool shown);
};

}  // namespace game
