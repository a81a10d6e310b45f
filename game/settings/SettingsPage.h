#pragma once
// The settings page, opened from the menu's settings panel and from the pause panel: a tab per
// section, one section shown at a time, BACK to close. Every change is stored and applied at
// once, so there is nothing to confirm. Besides the pointer it takes the keyboard: Tab goes to
// the next section, the up and down arrows walk the rows, left and right change the one
// walked to, Backspace closes the page.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SettingRow;

class SettingsPage : public engine::Behaviour {
public:
    ENGINE_TYPE(SettingsPage);

    std::vector<engine::Ref<engine::GameObject>> sections;  // in tab order
    std::vector<engine::Ref<engine::GameObject>> tabs;      // each with a "Mark" child
    // The panel the page was opened over; when something hides it (Esc resuming the mission),
    // the page goes with it.
    engine::Ref<engine::GameObject> over;
    int section = 0;    // on show
    int selected = -1;  // the keyboard's row in it; -1 none

    void OnEnable() override;
    void Update() override;

    void Open();
    void Close();
    void ShowSection(int index);
    void NextSection();

private:
    void Keys();
    void Walk(int by);
    std::vector<SettingRow*> Rows() const;
};

}  // namespace game
