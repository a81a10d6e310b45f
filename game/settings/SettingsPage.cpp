/*
 * Shows one section of the settings at a time and lets the keyboard walk and change its rows.
 * Enabling the page runs ShowSection on the stored index, which also clears the selection; each
 * frame Update first closes the page if the panel under it has gone, and otherwise reads the keys.
 * The rows are asked of the section afresh on each use, so the selected index has to be checked
 * against the list of the moment.
 */
#include "game/settings/SettingsPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/settings/SettingRow.h"
#include "game/settings/SettingsSection.h"

namespace game {

using engine::Input;

void SettingsPage::Describe(engine::TypeInfo<SettingsPage>& t) {
    t.base<engine::Behaviour>()
        .field("sections", &SettingsPage::sections)
        .field("tabs", &SettingsPage::tabs)
        .field("over", &SettingsPage::over)
        .field("section", &SettingsPage::section)
        .field("selected", &SettingsPage::selected)
        .op("Open", &SettingsPage::Open)
        .op("Close", &SettingsPage::Close)
        .op("ShowSection", &SettingsPage::ShowSection)
        .op("NextSection", &SettingsPage::NextSection);
}

void SettingsPage::OnEnable() {
    ShowSection(section);
}

void SettingsPage::Open() {
    gameObject()->SetActive(true);
}

// The section index is kept, so the next Open shows the same section through OnEnable, with no row
// selected.
void SettingsPage::Close() {
    gameObject()->SetActive(false);
}

void SettingsPage::ShowSection(int index) {
    const int count = int(sections.size());
    if (count == 0) {
        engine::LogOnce("SettingsPage: no sections are set");
        return;
    }
    if (index < 0 || index >= count) {
        engine::Log("SettingsPage: there is no section {}; section 0 is shown", index);
        index = 0;
    }
    // Must come before section changes: Rows looks the section up by that index, so this clears
    // the highlight in the one being left.
    for (SettingRow* row : Rows()) row->Select(false);
    section = index;
    selected = -1;
    for (int i = 0; i < count; ++i)
        if (auto* go = sections[size_t(i)].get()) go->SetActive(i == index);
    for (int i = 0; i < int(tabs.size()); ++i)
        if (auto* tab = tabs[size_t(i)].get())
            if (engine::Transform* mark = tab->transform()->Find("Mark"))
                mark->gameObject()->SetActive(i == index);
}

void SettingsPage::NextSection() {
    ShowSection(sections.empty() ? 0 : (section + 1) % int(sections.size()));
}

void SettingsPage::Update() {
    if (over && !over->activeInHierarchy()) {
        Close();
        return;
    }
    Keys();
}

void SettingsPage::Keys() {
    if (Input::GetKeyDown("Backspace")) return Close();
    if (Input::GetKeyDown("Tab")) return NextSection();
    if (Input::GetKeyDown("DownArrow")) Walk(+1);
    if (Input::GetKeyDown("UpArrow")) Walk(-1);
    // Fetched after Walk, so an arrow and a change pressed in the same frame act on the new row.
    const std::vector<SettingRow*> rows = Rows();
    if (selected < 0 || selected >= int(rows.size())) return;
    if (Input::GetKeyDown("RightArrow") || Input::GetKeyDown("Return")) rows[size_t(selected)]->Up();
    if (Input::GetKeyDown("LeftArrow")) rows[size_t(selected)]->Down();
}

void SettingsPage::Walk(int by) {
    const std::vector<SettingRow*> rows = Rows();
    if (rows.empty()) return;
    const int count = int(rows.size());
    if (selected >= 0 && selected < count) rows[size_t(selected)]->Select(false);
    // With none selected, down starts at the first row and up at the last. With 5 rows, down from
    // row 4 gives 5 % 5 = 0; up from row 0 gives -1 % 5 = -1, and adding 5 makes it 4.
    selected = selected < 0 ? (by > 0 ? 0 : count - 1) : ((selected + by) % count + count) % count;
    rows[size_t(selected)]->Select(true);
}

std::vector<SettingRow*> SettingsPage::Rows() const {
    if (section < 0 || section >= int(sections.size()) || !sections[size_t(section)]) return {};
    auto* list = sections[size_t(section)]->GetComponent<SettingsSection>();
    return list ? list->Rows() : std::vector<SettingRow*>{};
}

}  // namespace game
