/*
 * Redraws the gun buttons on each update from the rack and the saved unlocks, then answers number
 * keys for slots without a weapon. A refusal, from a key or a lock, goes through Refuse to Say,
 * which sets the notice and its end time; Update clears it afterwards. The lists run in parallel
 * by gun index, with names setting the count.
 */
#include "game/weapons/WeaponPanelView.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/player/InputControl.h"
#include "game/progress/Keys.h"
#include "game/progress/Prices.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

namespace {

bool Owned(int gunId) { return engine::Prefs::GetInt(keys::Unlock_Gun(gunId)) == 1; }

// Null past the end of a list as well as for an unset reference, so the label, image and lock
// lists may be shorter than names.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

void WeaponPanelView::Describe(engine::TypeInfo<WeaponPanelView>& t) {
    t.base<engine::Behaviour>().op("Refuse", &WeaponPanelView::Refuse);
    ENGINE_DESCRIBE(t, PANEL_VIEW_FIELDS);
}

void WeaponPanelView::Update() {
    ShowStates();
    AnswerNumberKeys();
    // Unscaled time lets the notice run out even while the game clock is stopped; -1 means there
    // is none to clear.
    if (notice && noticeUntil_ >= 0 && engine::Time::unscaledTime > noticeUntil_) {
        notice->text = "";
        noticeUntil_ = -1;
    }
}

void WeaponPanelView::ShowStates() {
    const PlayerWeapons* r = rack.get();
    for (size_t i = 0; i < names.size(); ++i) {
        const int gun = int(i);
        const bool owned = Owned(gun);
        const bool held = r && r->currentWeapon == PlayerWeapons::SlotOfGun(gun);
        std::string state;
        // Held is tested before owned, so a gun in hand reads "IN HAND" even if its unlock is not
        // saved. An owned gun not in hand leaves the state empty and shows its name alone.
        if (held)
            state = "IN HAND";
        else if (!owned)
            state = "LOCKED" + PriceOf(gun);
        if (engine::Text* label = At(labels, i))
            label->text = state.empty() ? names[i] : names[i] + "\n" + state;
        if (engine::Image* button = At(buttons, i))
            button->color = held ? heldColor : owned ? ownedColor : lockedColor;
        // The lock should be active exactly when the gun is not owned, so equal values mean it is
        // out of date. SetActive is then called on a change, not on each frame.
        if (engine::GameObject* lock = At(locks, i); lock && lock->activeSelf() == owned)
            lock->SetActive(!owned);
    }
}

void WeaponPanelView::AnswerNumberKeys() {
    const InputControl* in = input.get();
    const PlayerWeapons* r = rack.get();
    if (!in || !r || engine::Time::timeScale <= 0) return;
    const bool presses[] = {in->selectWeap1Press, in->selectWeap2Press, in->selectWeap3Press,
                            in->selectWeap4Press, in->selectWeap5Press, in->selectWeap6Press,
                            in->selectWeap7Press, in->selectWeap8Press, in->selectWeap9Press};
    for (int n = 1; n <= 9; ++n) {
        if (!presses[n - 1]) continue;
        const WeaponBehavior* slot = r->Slot(n);
        if (!slot || slot->haveWeapon) continue;
        // Where several guns share the slot, the first in carousel order is the one named.
        for (int gun = 0; gun < int(names.size()); ++gun)
            if (PlayerWeapons::SlotOfGun(gun) == n) {
                Refuse(gun);
                return;
            }
        Say(fmt::format("Key {}: no gun carried there", n));
    }
}

void WeaponPanelView::Refuse(int gunId) {
    // The index can come from a bound button, so it is checked before it is used on names.
    if (gunId < 0 || gunId >= int(names.size())) return;
    const size_t i = size_t(gunId);
    if (Owned(gunId))
        Say(fmt::format("{}: pick it on the weapon panel", names[i]));
    else if (prices::MissionGun(gunId) == prices::kNotSold)
        Say(fmt::format("{} is locked: it is not for sale", names[i]));
    else
        Say(fmt::format("{} is locked: buy it on the gun panel for {} coins", names[i],
                        prices::MissionGun(gunId)));
}

std::string WeaponPanelView::PriceOf(int gunId) {
    const int price = prices::MissionGun(gunId);
    // The leading spaces part the price from "LOCKED"; a gun not for sale adds nothing.
    return price == prices::kNotSold ? "" : fmt::format("  {}", price);
}

void WeaponPanelView::Say(const std::string& text) {
    if (!notice) return;
    notice->text = text;
    // A new notice replaces the old one and starts the full time again.
    noticeUntil_ = engine::Time::unscaledTime + noticeSeconds;
}

}  // namespace game
