/*
 * Polls two animator triggers in Update and turns them into the panel's active state.
 */
#include "game/menus/TriggerPanel.h"

namespace game {

void TriggerPanel::Describe(engine::TypeInfo<TriggerPanel>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, TRIGGER_PANEL_FIELDS);
}

void TriggerPanel::Update() {
    engine::Animator* a = animator.get();
    if (!a || !a->enabled() || !panel) return;
    // Show is taken first, so with both pending the panel ends hidden.
    if (a->ConsumeTrigger(showTrigger)) panel->SetActive(true);
    if (a->ConsumeTrigger(hideTrigger)) panel->SetActive(false);
}

}  // namespace game
