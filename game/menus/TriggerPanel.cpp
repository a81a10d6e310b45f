#include "game/menus/TriggerPanel.h"

namespace game {

void TriggerPanel::Describe(engine::TypeInfo<TriggerPanel>& t) {
    t.base<engine::Behaviour>()
        .field("animator", &TriggerPanel::animator)
        .field("showTrigger", &TriggerPanel::showTrigger)
        .field("hideTrigger", &TriggerPanel::hideTrigger)
        .field("panel", &TriggerPanel::panel);
}

void TriggerPanel::Update() {
    engine::Animator* a = animator.get();
    if (!a || !a->enabled() || !panel) return;
    if (a->ConsumeTrigger(showTrigger)) panel->SetActive(true);
    if (a->ConsumeTrigger(hideTrigger)) panel->SetActive(false);
}

}  // namespace game
