#pragma once
// One line of the settings page: the setting's name, its value as the player reads it, a
// slider for a number and the buttons that step it down and up (or flip a switch, or go round
// the choices). The row finds its setting by `key` and follows every change of it, made here,
// by the keyboard, by a scenario or anywhere else.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/settings/Settings.h"

namespace game {

class SettingRow : public engine::Behaviour {
public:
    ENGINE_TYPE(SettingRow);

    std::string key;                            // "opt.…"
    engine::Ref<engine::Text> caption;          // the setting's name
    engine::Ref<engine::Text> value;            // "1.5", "ON", "GREEN"
    engine::Ref<engine::Slider> slider;         // shown for numbers only
    engine::Ref<engine::GameObject> highlight;  // shown while the keyboard is on this row

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Up();
    void Down();
    void Slide(float to);
    void Select(bool on);

    const settings::Setting* setting() const { return setting_; }

private:
    void Refresh();

    const settings::Setting* setting_ = nullptr;
    settings::Subscription listening_;
};

}  // namespace game
