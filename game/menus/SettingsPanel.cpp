/*
 * Ties the volume slider to the listener and to the "Volume" preference, and passes the reset
 * question to the main menu's animator. Opening the panel loads the stored volume into the slider,
 * dragging changes only what is heard, and BackButton is the step that saves it. Sounds, animator
 * and panels belong to the menu, so they are reached through MMainMenu::Instance.
 */
#include "game/menus/SettingsPanel.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/menus/Authored.h"
#include "game/menus/MMainMenu.h"
#include "game/progress/Keys.h"

namespace game {

using engine::Prefs;

void SettingsPanel::Describe(engine::TypeInfo<SettingsPanel>& t) {
    t.base<engine::Behaviour>()
        .field("volumeSlider", &SettingsPanel::volumeSlider)
        .op("OnSliderValueChanged", &SettingsPanel::OnSliderValueChanged)
        .op("EnableResetAuthPanel", &SettingsPanel::EnableResetAuthPanel)
        .op("ResetGameYesButton", &SettingsPanel::ResetGameYesButton)
        .op("ResetGameNoButton", &SettingsPanel::ResetGameNoButton)
        .op("BackButton", &SettingsPanel::BackButton);
}

void SettingsPanel::OnEnable() {
    if (!Prefs::HasKey(keys::Volume)) return;
    auto* slider = menus::Need(*this, volumeSlider, "volumeSlider");
    // NaN as the default tells a value of another type apart from a real volume such as 0.
    const float stored = Prefs::GetFloat(keys::Volume, NAN);
    if (std::isnan(stored)) {
        engine::Log("SettingsPanel: \"Volume\" is not a number; the slider keeps its value");
        return;
    }
    // The slider keeps the value in its range and reports the change as a drag would, so the
    // listener follows.
    if (slider) slider->SetValue(stored);
}

void SettingsPanel::OnSliderValueChanged() {
    if (auto* slider = menus::Need(*this, volumeSlider, "volumeSlider"))
        engine::AudioListener::volume = slider->value();
}

// True asks the question with the forward click, false takes it away with the back click. Without
// a menu there is neither sound nor animation.
void SettingsPanel::Reset(bool in) {
    MMainMenu* menu = MMainMenu::Instance.get();
    if (!menu) {
        menus::Missing(*this, "MMainMenu.Instance", "is not in the scene");
        return;
    }
    if (in)
        menu->PlayNextClick();
    else
        menu->PlayBackClick();
    if (auto* animator = menus::Need(*menu, menu->anim, "anim"))
        animator->SetTrigger(in ? "Reset" : "ResetBack");
}

void SettingsPanel::EnableResetAuthPanel() {
    Reset(true);
}

// Both answers only take the question away: a confirmed reset clears nothing.
void SettingsPanel::ResetGameYesButton() {
    Reset(false);
}

void SettingsPanel::ResetGameNoButton() {
    Reset(false);
}

// The volume is saved even when no menu exists, which is why the menu is tested once for the click
// and again before its panels are used.
void SettingsPanel::BackButton() {
    MMainMenu* menu = MMainMenu::Instance.get();
    if (menu) menu->PlayBackClick();
    if (auto* slider = menus::Need(*this, volumeSlider, "volumeSlider"))
        Prefs::SetFloat(keys::Volume, slider->value());
    if (!menu) {
        menus::Missing(*this, "MMainMenu.Instance", "is not in the scene");
        return;
    }
    menu->Show(menu->SettingPen, "SettingPen", false);
    menu->Show(menu->NextBtn, "NextBtn", false);
}

}  // namespace game
