/*
 * Follows weapon switches without a link of its own, by reading Level().held each frame.
 */
#include "game/weapons/ReloadBar.h"

#include "engine/core/Time.h"
#include "game/common/LevelContext.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

void ReloadBar::Describe(engine::TypeInfo<ReloadBar>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, RELOAD_BAR_FIELDS);
}

void ReloadBar::Update() {
    const WeaponBehavior* held = Level().held.get();
    const bool reloading = held && held->reloading;
    if (frame && frame->activeSelf() != reloading) frame->SetActive(reloading);
    if (!reloading || !bar) return;
    // A reload time of 0 counts as 1 s to avoid dividing by zero; 0.7 s into 1.75 s fills 0.4.
    const float pass = held->reloadTime > 0 ? held->reloadTime : 1.0f;
    bar->fillAmount = (engine::Time::time - held->reloadStartTime) / pass;
}

}  // namespace game
