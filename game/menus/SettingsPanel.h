#pragma once
// The settings panel inside the main menu's SettingPen: a volume slider that drives the
// listener volume, stored under "Volume" only when the panel is left with its own back button,
// and the reset question, which the main menu's animator brings in and takes away.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace game {

class SettingsPanel : public engine::Behaviour {
public:
    ENGINE_TYPE(SettingsPanel);

    engine::Ref<engine::Slider> volumeSlider;

    void OnEnable() override;

    void OnSliderValueChanged();
    void EnableResetAuthPanel();
    void ResetGameYesButton();
    void ResetGameNoButton();
    void BackButton();

private:
    void Reset(bool in);
};

}  // namespace game
