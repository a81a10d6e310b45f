/*
 * Pages through the guns, shows the price or the play button for the one on display, and sells it
 * for stored coins. The arrows and the gun buttons all end in ShowGun, which records the gun in
 * the static current_Gun; Buy_Gun later works on that gun. Ownership is one stored flag per gun,
 * written by Start and Buy_Gun and read by ShowGun and guns_locks.
 */
#include "game/menus/Weapon_Selection.h"

#include "engine/store/Prefs.h"
#include "game/menus/Authored.h"
#include "game/progress/Keys.h"
#include "game/progress/Shop.h"

namespace game {

using engine::Prefs;

namespace {
constexpr int kLastGun = 3;           // the arrows page through guns 0 to 3
constexpr float kNoticeTime = 1.0f;   // s a notice stays up
constexpr const char* kWho = "Weapon_Selection";
}  // namespace

void Weapon_Selection::Describe(engine::TypeInfo<Weapon_Selection>& t) {
    t.base<engine::Behaviour>()
        .op("Next_Gun", &Weapon_Selection::Next_Gun)
        .op("Pre_Gun", &Weapon_Selection::Pre_Gun)
        .op("Selected_gun", &Weapon_Selection::Selected_gun)
        .op("Buy_Gun", &Weapon_Selection::Buy_Gun)
        .op("guns_locks", &Weapon_Selection::guns_locks)
        .op("wait", &Weapon_Selection::wait)
        .op("wait1", &Weapon_Selection::wait1)
        .stat("current_Gun", &Weapon_Selection::current_Gun);
    ENGINE_DESCRIBE(t, GUN_PANEL_FIELDS);
}

void Weapon_Selection::Start() {
    // Gun 0 is always owned. The scene's own first display stands: current_Gun may still hold
    // the gun of an earlier visit, and it is not shown again here.
    Prefs::SetInt(keys::Unlock_Gun(0), 1);
    ShowCoins();
}

void Weapon_Selection::ShowCoins() {
    if (auto* label = menus::Need(*this, TotalCoins, "TotalCoins"))
        label->text = std::to_string(shop::Balance(keys::cash, kWho));
}

void Weapon_Selection::Next_Gun() {
    // The arrows stop at the ends and do not wrap: from gun 3 this does nothing.
    if (current_Gun >= kLastGun) return;
    ShowGun(current_Gun + 1, false);
}

void Weapon_Selection::Pre_Gun() {
    if (current_Gun <= 0) return;
    ShowGun(current_Gun - 1, false);
}

void Weapon_Selection::Selected_gun(int gun_no) {
    // A direct pick also moves the highlight among the gun buttons; the arrows pass false and
    // leave it where it was.
    ShowGun(gun_no, true);
}

void Weapon_Selection::ShowGun(int t, bool highlight) {
    // Everything is switched off before gun t is switched on, so one gun and one specification
    // remain. The loop is as long as Guns_Obj, so the two other lists are expected to run parallel
    // to it.
    for (int i = 0; i < int(Guns_Obj.size()); ++i) {
        menus::Show(*this, Guns_Obj[size_t(i)], "Guns_Obj", false);
        if (auto* spec = menus::Entry(*this, Specification, i, "Specification"))
            spec->SetActive(false);
        if (highlight) menus::ShowChild(*this, gun_buttons, i, 1, "gun_buttons", false);
    }
    if (auto* gun = menus::Entry(*this, Guns_Obj, t, "Guns_Obj")) gun->SetActive(true);
    if (auto* spec = menus::Entry(*this, Specification, t, "Specification"))
        spec->SetActive(true);
    if (highlight) menus::ShowChild(*this, gun_buttons, t, 1, "gun_buttons", true);
    // Set for guns not owned too, as Buy_Gun needs to know which gun is on display.
    current_Gun = t;

    if (shop::Owned(keys::Unlock_Gun(t), kWho)) {
        menus::Show(*this, Play_button, "Play_button", true);
        menus::Show(*this, Buy_button, "Buy_button", false);
        menus::Show(*this, Price_panel, "Price_panel", false);
        // Only an owned gun becomes the stored selection; looking at a locked one keeps the
        // previous choice.
        Prefs::SetInt(keys::Selected_Gun, t);
    } else {
        menus::Show(*this, Price_panel, "Price_panel", true);
        if (auto* label = menus::Need(*this, pricetext, "pricetext")) {
            if (t >= 0 && t < int(Gun_Coins.size()))
                label->text = std::to_string(Gun_Coins[size_t(t)]);
            else
                menus::Missing(*this, fmt::format("Gun_Coins[{}]", t), "does not exist");
        }
        menus::Show(*this, Play_button, "Play_button", false);
        menus::Show(*this, Buy_button, "Buy_button", true);
    }
}

void Weapon_Selection::Buy_Gun() {
    // Checked before any coins are taken, since current_Gun also indexes the price list.
    if (current_Gun < 0 || current_Gun >= int(Gun_Coins.size())) {
        menus::Missing(*this, fmt::format("Gun_Coins[{}]", current_Gun), "does not exist");
        return;
    }
    // When the spend is refused, no flag is set and the buttons stay as they are; just the notice
    // appears, for 1 s.
    if (!shop::Spend(keys::cash, Gun_Coins[size_t(current_Gun)], kWho)) {
        menus::Show(*this, Notify_Panel, "Notify_Panel", true);
        Invoke(&Weapon_Selection::wait, kNoticeTime);
        return;
    }
    // The flag follows the successful spend, so a gun is not unlocked unpaid. ShowCoins comes
    // after both, to show the reduced balance.
    Prefs::SetInt(keys::Unlock_Gun(current_Gun), 1);
    ShowCoins();
    menus::Show(*this, Play_button, "Play_button", true);
    menus::Show(*this, Buy_button, "Buy_button", false);
    menus::Show(*this, Congs_Panel, "Congs_Panel", true);
    menus::Show(*this, Price_panel, "Price_panel", false);
    shop::Grant(keys::locks, 1, kWho);
    Invoke(&Weapon_Selection::wait1, kNoticeTime);
}

// Takes locks away but puts none up, so the scene must start with them shown. Child 0 of a gun
// button is its lock, child 1 the highlight used by ShowGun.
void Weapon_Selection::guns_locks() {
    for (int i = 0; i < int(gun_buttons.size()); ++i)
        if (shop::Owned(keys::Unlock_Gun(i), kWho))
            menus::ShowChild(*this, gun_buttons, i, 0, "gun_buttons", false);
}

void Weapon_Selection::wait() {
    menus::Show(*this, Notify_Panel, "Notify_Panel", false);
}

void Weapon_Selection::wait1() {
    menus::Show(*this, Congs_Panel, "Congs_Panel", false);
}

}  // namespace game
