#pragma once
// The settings page, opened from the menu's settings panel and from the pause panel: a tab per
// section, one section shown at a time, BACK to close. Every change is stored and applied at
// once, so there is nothing to confirm. Besides the pointer it takes the keyboard: Tab goes to
// the next section, the up and down arrows walk the rows, left and right change the one
// walked to, Backspace closes the page.
//
// It also holds pages of their own (the controls, the on-screen layout), shown one at a time
// in place of the sections: OpenPage puts one up, Back goes back to what was up before it.
// A page opened straight from elsewhere (the menu's CONTROLS) goes back there, closing the
// settings page with it.
#include <string>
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
    engine::Ref<engine::GameObject> frame;                // the tabs, sections and BACK
    std::vector<engine::Ref<engine::GameObject>> pages;  // shown one at a time over it
    int section = 0;    // on show
    int selected = -1;  // the keyboard's row in it; -1 none
    // Run-time: the pages up, the last one on show; whether the first came straight from
    // elsewhere rather than from the sections.
    std::vector<engine::Ref<engine::GameObject>> opened;
    bool openedAlone = false;

    void OnEnable() override;
    void Update() override;

    void Open();
    void Close();
    void ShowSection(int index);
    void NextSection();
    void OpenPage(const std::string& page);
    void Back();

private:
    void Keys();
    void ShowTop();
    void Walk(int by);
    std::vector<SettingRow*> Rows() const;
};

}  // namespace game
