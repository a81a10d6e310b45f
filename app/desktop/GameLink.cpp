/*
 * Answers what state the mission is in, and pauses or resumes it, by looking at the live script,
 * its panels and the time scale on each call. No mission state is kept here, so an answer holds
 * only for the moment it is given. Without an active script the questions come back false or null.
 */
#include "app/desktop/GameLink.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/mission/Vonk_GameScript.h"

namespace app::desktop {

using game::Vonk_GameScript;

namespace {

Vonk_GameScript* Mission() {
    Vonk_GameScript* m = Vonk_GameScript::instance.get();
    return m && m->isActiveAndEnabled() ? m : nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

bool Calls(const engine::Button& b, std::string_view call) {
    for (const engine::Binding& binding : b.onClick)
        if (binding.call == call) return true;
    return false;
}

}  // namespace

bool GameLink::MissionRunning() {
    return Mission() && engine::Time::timeScale > 0;
}

// Stricter than MissionRunning: the controls must be showing too, so a panel that hides them ends
// play even while time still runs.
bool GameLink::InPlay() {
    Vonk_GameScript* m = Mission();
    return m && engine::Time::timeScale > 0 && Shown(m->Control);
}

// False when time already stands still, so a caller can tell that nothing was paused.
bool GameLink::PauseMission() {
    if (!MissionRunning()) return false;
    Mission()->PauseGame_Button();
    return true;
}

bool GameLink::ResumeMission() {
    Vonk_GameScript* m = Mission();
    if (!m || !Shown(m->PausePanel)) return false;
    // The search covers the engine's buttons, not just the panel's, so the bound call picks the
    // right one; the first pressable match decides the result.
    for (engine::Component* c :
         engine::Engine::Current().FindObjectsOfType(engine::TypeOf<engine::Button>())) {
        auto* b = static_cast<engine::Button*>(c);
        if (b->IsPressable() && Calls(*b, "Vonk_GameScript.ResumeCall_Button")) return b->Press();
    }
    return false;
}

bool GameLink::SnowFalling() {
    Vonk_GameScript* m = Mission();
    return m && Shown(m->SnowEffects);
}

engine::GameObject* GameLink::ControlsPanel() {
    Vonk_GameScript* m = Mission();
    return m ? m->Control.get() : nullptr;
}

std::string_view GameLink::HeldActionOf(std::string_view buttonName) {
    static const std::pair<std::string_view, std::string_view> held[] = {
        {"GrenadeButton", "Throw Grenade"},
    };
    // Names must match exactly; an unlisted one gives an empty view.
    for (auto& [name, action] : held)
        if (name == buttonName) return action;
    return {};
}

}  // namespace app::desktop
