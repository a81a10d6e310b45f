#pragma once
// The six-slot gun shop: six fixed slots with their names, descriptions, stat bars and prices,
// slots 2 to 5 sold for "cash". The slot chosen stays inside the shop. It also answers two
// keyboard keys that stay in every build: N empties the saved progress and reloads the scene,
// P adds 1000 "cash".
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

#define SHOP_FIELDS(X)                                                         \
    X(std::vector<engine::Ref<engine::GameObject>>, Guns,                      \
      {}) /* the six gun models in slot order */                               \
    X(engine::Ref<engine::Text>, GunName, {})                                  \
    X(engine::Ref<engine::Text>, GunDescription, {})                           \
    X(engine::Ref<engine::Text>, GunPriceTxt, {})                              \
    X(engine::Ref<engine::Text>, TotalCoins, {}) /* "cash" */                  \
    X(engine::Ref<engine::Image>, Damage, {})    /* stat bars, fill 0 to 1 */  \
    X(engine::Ref<engine::Image>, Scope, {})                                   \
    X(engine::Ref<engine::Image>, reload, {})                                  \
    X(engine::Ref<engine::GameObject>, LockBtn,                                \
      {}) /* the lock with the price of an unbought slot */                    \
    X(engine::Ref<engine::GameObject>, AllGuns,                                \
      {}) /* swapped for buygunpanel when coins are short */                   \
    X(engine::Ref<engine::GameObject>, buygunpanel, {}) /* not enough coins */ \
    X(engine::Ref<engine::GameObject>, GunPanel, {})                           \
    X(engine::Ref<engine::GameObject>, modeselection,                          \
      {}) /* the mode panel that follows the gun panel */

class GunsSelection : public engine::Behaviour {
public:
    ENGINE_TYPE(GunsSelection);

    static inline int CheckGun = 0;  // the slot on show, 0 to 5

    ENGINE_FIELDS(SHOP_FIELDS)

    void Start() override;
    void Update() override;

    void Pistol();
    void MP5();
    void Shotgun();
    void Ak47();
    void M4();
    void Sniper();
    void BuyGun();
    void NotEnoughCoins();
    void GunEquiped();

    struct Slot;

private:
    void ShowSlot(int s);
    void ShowCoins();
};

}  // namespace game
