/*
 * Shows one of six fixed slots at a time and sells the locked ones. Each slot button calls
 * ShowSlot with its number, which fills the texts, bars and lock from kSlots and leaves the number
 * in CheckGun. BuyGun has no argument and works on that number: it spends the "cash", records the
 * slot as owned and takes the lock away, or swaps panels when the coins are short. Start runs two
 * slot buttons itself, so CheckGun is set again whenever the scene starts.
 */
#include "game/menus/GunsSelection.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "game/menus/Authored.h"
#include "game/progress/Keys.h"
#include "game/progress/Prices.h"
#include "game/progress/Shop.h"

namespace game {

using engine::Prefs;

struct GunsSelection::Slot {
    const char* name;  // shown; slots 0 and 1 show each other's operation name
    float damage, scope, reload;
    int price;               // "cash"; 0 for the two free slots
    // Null for the two free slots, which ShowSlot never treats as locked and so never reads it
    // for.
    const char* priceLabel;  // written while the slot is locked
    const char* description;
};

namespace {

constexpr const char* kWho = "GunsSelection";
constexpr int kDebugGrant = 1000;  // "cash" the P key adds

constexpr const char* kAutoBurst =
    "Advanced auto-burts mechanics allows each successive burst to fire with short delay as the "
    "trigger is held down.";

// The position in this table is the slot number everywhere: it also indexes Guns and names the
// ownership key through keys::G, so rows can't be reordered alone. BuyGun charges the number from
// prices::kShopSlots while the player sees the label text, so a price change has to be made in
// both places.
const std::array<GunsSelection::Slot, 6> kSlots = {{
    {"MP5", 0.4f, 0.4f, 0.5f, prices::kShopSlots[0], nullptr, kAutoBurst},
    {"Pistol", 0.5f, 0.3f, 0.7f, prices::kShopSlots[1], nullptr, kAutoBurst},
    {"Shotgun", 0.5f, 0.3f, 0.7f, prices::kShopSlots[2], "5000",
     "High Profiole Gun with very good accuracy rate. Fire rate is higly appreciated.Advanced "
     "auto-burts mechanics."},
    {"AK47", 0.7f, 0.8f, 0.7f, prices::kShopSlots[3], "7000",
     "Known as Kalashinkov , Advanced auto-burts mechanics allows each successive burst to fire "
     "with short delay as the trigger is held down."},
    {"M4", 0.7f, 0.5f, 0.7f, prices::kShopSlots[4], "8000",
     "The M4 carbine is a shorter and lighter variant of the Assault.Having gas coperated "
     "magazine."},
    {"Sniper", 0.9f, 0.6f, 0.8f, prices::kShopSlots[5], "10000",
     "Select assassinations weapon with long range shooting power. Extremely dangerous. One "
     "Shot Dead."},
}};

// Slots 0 and 1 are free: they get no lock, and BuyGun leaves them without spending or writing a
// key.
bool Sold(int s) {
    return s >= 2;
}

}  // namespace

void GunsSelection::Describe(engine::TypeInfo<GunsSelection>& t) {
    t.base<engine::Behaviour>()
        .op("Pistol", &GunsSelection::Pistol)
        .op("MP5", &GunsSelection::MP5)
        .op("Shotgun", &GunsSelection::Shotgun)
        .op("Ak47", &GunsSelection::Ak47)
        .op("M4", &GunsSelection::M4)
        .op("Sniper", &GunsSelection::Sniper)
        .op("BuyGun", &GunsSelection::BuyGun)
        .op("NotEnoughCoins", &GunsSelection::NotEnoughCoins)
        .op("GunEquiped", &GunsSelection::GunEquiped)
        .stat("CheckGun", &GunsSelection::CheckGun);
    ENGINE_DESCRIBE(t, SHOP_FIELDS);
}

void GunsSelection::Start() {
    menus::Show(*this, LockBtn, "LockBtn", false);
    for (auto& gun : Guns) menus::Show(*this, gun, "Guns", false);
    if (auto* first = menus::Entry(*this, Guns, 0, "Guns")) first->SetActive(true);
    // Ends on slot 0 under the name "MP5" with slot 1's "FREE" left in the price label.
    MP5();
    Pistol();
}

void GunsSelection::Update() {
    if (engine::Input::GetKeyDown("N")) {
        Prefs::DeleteAll();
        // Loading the active scene again makes its components start over from the emptied store.
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
    }
    if (engine::Input::GetKeyDown("P")) shop::Grant(keys::cash, kDebugGrant, kWho);
    // Written every frame, so a grant or a spend made elsewhere shows up without a call to this
    // shop.
    ShowCoins();
}

void GunsSelection::ShowCoins() {
    if (auto* label = menus::Need(*this, TotalCoins, "TotalCoins"))
        label->text = std::to_string(shop::Balance(keys::cash, kWho));
}

void GunsSelection::Pistol() { ShowSlot(0); }
void GunsSelection::MP5() { ShowSlot(1); }
void GunsSelection::Shotgun() { ShowSlot(2); }
void GunsSelection::Ak47() { ShowSlot(3); }
void GunsSelection::M4() { ShowSlot(4); }
void GunsSelection::Sniper() { ShowSlot(5); }

void GunsSelection::ShowSlot(int s) {
    const Slot& slot = kSlots[size_t(s)];
    // Remembered for BuyGun, which must buy the slot on show.
    CheckGun = s;
    for (auto& gun : Guns) menus::Show(*this, gun, "Guns", false);
    if (auto* gun = menus::Entry(*this, Guns, s, "Guns")) gun->SetActive(true);
    if (auto* label = menus::Need(*this, GunName, "GunName")) label->text = slot.name;
    if (auto* label = menus::Need(*this, GunDescription, "GunDescription"))
        label->text = slot.description;
    if (auto* bar = menus::Need(*this, Damage, "Damage")) bar->fillAmount = slot.damage;
    if (auto* bar = menus::Need(*this, Scope, "Scope")) bar->fillAmount = slot.scope;
    if (auto* bar = menus::Need(*this, reload, "reload")) bar->fillAmount = slot.reload;
    // The price label is written for slot 1 and for locked slots; otherwise it keeps its last
    // text. Slot 0 therefore shows whatever the slot before it left there.
    if (s == 1)
        if (auto* label = menus::Need(*this, GunPriceTxt, "GunPriceTxt")) label->text = "FREE";

    // Ownership is looked up for slots 2 to 5 alone. Slot 3 without its key shows the lock and
    // "7000"; once bought, it hides the lock and leaves the label as it was.
    const bool locked = Sold(s) && !shop::Owned(keys::G(s), kWho);
    menus::Show(*this, LockBtn, "LockBtn", locked);
    if (locked)
        if (auto* label = menus::Need(*this, GunPriceTxt, "GunPriceTxt"))
            label->text = slot.priceLabel;
    engine::Log("{} : GUn Value ", s);
}

void GunsSelection::BuyGun() {
    const int s = CheckGun;
    // CheckGun outlives the scene and is described for scenarios; only slots 2 to 5 are sold.
    if (s < 0 || s >= int(kSlots.size())) {
        engine::Log("GunsSelection: no slot {}; nothing bought", s);
        return;
    }
    // Has to follow the range check, since Sold is true for any number from 2 up, and the table is
    // indexed next.
    if (!Sold(s)) return;
    if (!shop::Spend(keys::cash, kSlots[size_t(s)].price, kWho)) {
        NotEnoughCoins();
        return;
    }
    Prefs::SetInt(keys::G(s), 1);
    // Update doesn't refresh the lock, so it is hidden here, or it would stay until a slot is
    // chosen again.
    menus::Show(*this, LockBtn, "LockBtn", false);
    ShowCoins();
}

void GunsSelection::NotEnoughCoins() {
    menus::Show(*this, AllGuns, "AllGuns", false);
    menus::Show(*this, buygunpanel, "buygunpanel", true);
}

void GunsSelection::GunEquiped() {
    menus::Show(*this, GunPanel, "GunPanel", false);
    menus::Show(*this, modeselection, "modeselection", true);
}

}  // namespace game
