#pragma once
// The mission gun carousel: pages through the guns the mission can start with, sells the
// locked ones for "cash", and keeps the gun on show in `current_Gun`, which it inherits from
// the choice holder so the level scene's weapon rack reads the same value.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/Choice.h"
#include "game/progress/Prices.h"

namespace game {

#define GUN_PANEL_FIELDS(X)                                                                        \
    X(std::vector<engine::Ref<engine::GameObject>>, Guns_Obj, {}) /* the gun models by index */    \
    X(std::vector<engine::Ref<engine::GameObject>>, Specification,                                 \
      {}) /* each gun's stats panel, shown with it */                                              \
    /* One button per gun: child 0 is its lock icon, child 1 its highlight as the selected gun. */ \
    X(std::vector<engine::Ref<engine::GameObject>>, gun_buttons, {})                               \
    /* Price of each gun in "cash": the game's one price list, which the level's weapon */         \
    /* panel reads too, so content leaves it alone. */                                             \
    X(std::vector<int>, Gun_Coins, (std::vector<int>{prices::kMissionGuns.begin(),                 \
                                                     prices::kMissionGuns.end()}))                 \
    X(engine::Ref<engine::GameObject>, Buy_button, {})                                             \
    X(engine::Ref<engine::GameObject>, Play_button, {})                                            \
    X(engine::Ref<engine::GameObject>, Price_panel, {})                                            \
    X(engine::Ref<engine::GameObject>, Notify_Panel, {}) /* not enough coins, for 1 s */           \
    X(engine::Ref<engine::GameObject>, Congs_Panel, {})  /* bought, for 1 s */                     \
    X(engine::Ref<engine::Text>, TotalCoins, {})         /* "cash" */                              \
    X(engine::Ref<engine::Text>, pricetext, {})          /* price of the gun on show */

class Weapon_Selection : public engine::Behaviour, public choice::Weapon_Selection {
public:
    ENGINE_TYPE(Weapon_Selection);

    ENGINE_FIELDS(GUN_PANEL_FIELDS)

    void Start() override;

    void Next_Gun();
    void Pre_Gun();
    void Selected_gun(int gun_no);
    void Buy_Gun();
    void guns_locks();
    void wait();
    void wait1();

private:
    void ShowGun(int t, bool highlight);
    void ShowCoins();
};

}  // namespace game
