#pragma once
// One section of the settings page (look, controls, comfort, audio): it sets its rows out in
// columns, top to bottom, so a section's file only lists its rows in order.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SettingRow;

class SettingsSection : public engine::Behaviour {
public:
    ENGINE_TYPE(SettingsSection);

    int columns = 2;
    float columnWidth = 440;  // canvas units
    float rowHeight = 54;     // canvas units

    void Awake() override;

    // The rows on show, in the order the keyboard walks them (down each column in turn).
    std::vector<SettingRow*> Rows() const;
};

}  // namespace game
