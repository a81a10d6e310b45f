#pragma once
// The six-slot gun shop: six fixed slots with their names, descriptions, stat bars and prices,
// slots 2 to 5 sold for "cash". The slot chosen stays inside the shop. It also answers two
// keyboard keys that stay in every build: N empties the saved progress and reloads the scene,
// P adds 1000 "cash".
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class GunsSelection : public engine::Behaviour {
public:
    ENGINE_TYPE(GunsSelection);

    static inline int CheckGun = 0;  // the slot on show, 0 to 5

    std::vector<engine::Ref<engine::GameObject>> Guns;  // the six gun models in slot order
    engine::Ref<engine::Text> GunName;
    engine::Ref<engine::Text> GunDescription;
    engine::Ref<engine::Text> GunPriceTxt;
    engine::Ref<engine::Text> TotalCoins;  // "cash"
    engine::Ref<engine::Image> Damage;     // stat bars, fill 0 to 1
    engine::Ref<engine::Image> Scope;
    engine::Ref<engine::Image> reload;
    engine::Ref<engine::GameObject> LockBtn;      // the lock with the price of an unbought slot
    engine::Ref<engine::GameObject> AllGuns;      // swapped for buygunpanel when coins are short
    engine::Ref<engine::GameObject> buygunpanel;  // not enough coins
    engine::Ref<engine::GameObject> GunPanel;
    engine::Ref<engine::GameObject> modeselection;  // the mode panel that follows the gun panel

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
