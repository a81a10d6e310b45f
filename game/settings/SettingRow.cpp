/*
 * Ties one line of the settings page to a registered setting. Awake looks the setting up and
 * shapes the slider to it; the buttons and the slider then only change the setting. The display
 * follows through the listener, which calls Refresh, so a change from elsewhere takes the same
 * path.
 */
#include "game/settings/SettingRow.h"

#include "engine/core/Log.h"

namespace game {

void SettingRow::Describe(engine::TypeInfo<SettingRow>& t) {
    t.base<engine::Behaviour>()
        .field("key", &SettingRow::key)
        .field("caption", &SettingRow::caption)
        .field("value", &SettingRow::value)
        .field("slider", &SettingRow::slider)
        .field("highlight", &SettingRow::highlight)
        .op("Up", &SettingRow::Up)
        .op("Down", &SettingRow::Down)
        .op("Slide", &SettingRow::Slide);
}

void SettingRow::Awake() {
    setting_ = settings::Find(key);
    if (!setting_) {
        engine::LogOnce("SettingRow '{}': there is no setting \"{}\"; the row is hidden",
                        gameObject()->name, key);
        // With setting_ left null, the handlers below do nothing.
        gameObject()->SetActive(false);
        return;
    }
    if (auto* s = slider.get()) {
        const bool number =
            setting_->kind == settings::Kind::Number || setting_->kind == settings::Kind::Whole;
        // Switches, choices and texts have no slider; they change through Up and Down or
        // elsewhere.
        s->gameObject()->SetActive(number);
        s->wholeNumbers = setting_->kind == settings::Kind::Whole;
        s->minValue = setting_->lowest();
        s->maxValue = setting_->highest();
    }
}

void SettingRow::OnEnable() {
    if (!setting_) return;
    listening_ = settings::Listen([this](const settings::Setting& changed) {
        // Compared by address, so a change is noticed only when it is made through the same
        // Setting object that Find returned.
        if (&changed == setting_) Refresh();
    });
    Refresh();
}

void SettingRow::OnDisable() {
    listening_ = {};
    // Clears the highlight so that the row does not come back still marked.
    Select(false);
}

void SettingRow::Refresh() {
    if (auto* c = caption.get()) c->text = std::string(setting_->label);
    if (auto* v = value.get()) v->text = settings::Shown(*setting_);
    // Without telling, or the slider would write back what it was just given.
    if (auto* s = slider.get()) s->SetValueWithoutNotify(settings::Value(*setting_));
}

void SettingRow::Up() {
    if (setting_) settings::Step(*setting_, +1);
}

void SettingRow::Down() {
    if (setting_) settings::Step(*setting_, -1);
}

void SettingRow::Slide(float to) {
    if (setting_) settings::Set(*setting_, to);
}

void SettingRow::Select(bool on) {
    if (auto* h = highlight.get()) h->SetActive(on);
}

}  // namespace game
