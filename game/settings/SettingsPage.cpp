/*
 * Switches the settings screen between its sections and a stack of pages laid over them, and
 * drives the rows from the keyboard. ShowTop works out what is visible from the stack in opened,
 * so OpenPage and Back change the stack first and call it afterwards. ShowSection and Walk share
 * section and selected, and both reach the rows through Rows, which reads the section currently
 * stored.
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
        .field("frame", &SettingsPage::frame)
        .field("pages", &SettingsPage::pages)
        .field("section", &SettingsPage::section)
        .field("selected", &SettingsPage::selected)
        .field("opened", &SettingsPage::opened)
        .field("openedAlone", &SettingsPage::openedAlone)
        .op("Open", &SettingsPage::Open)
        .op("Close", &SettingsPage::Close)
        .op("ShowSection", &SettingsPage::ShowSection)
        .op("NextSection", &SettingsPage::NextSection)
        .op("OpenPage", &SettingsPage::OpenPage)
        .op("Back", &SettingsPage::Back);
}

void SettingsPage::OnEnable() {
    // It always opens on its sections, whatever page was up when it last went away.
    opened.clear();
    openedAlone = false;
    ShowTop();
    ShowSection(section);
}

void SettingsPage::Open() {
    gameObject()->SetActive(true);
}

void SettingsPage::Close() {
    gameObject()->SetActive(false);
}

// With two pages of one name, the last in the list wins. An unknown name is logged and changes
// nothing, not even whether the settings page is up.
void SettingsPage::OpenPage(const std::string& page) {
    engine::GameObject* shown = nullptr;
    for (const auto& p : pages)
        if (p && p->name == page) shown = p.get();
    if (!shown) {
        engine::Log("SettingsPage: there is no page \"{}\"", page);
        return;
    }
    // Read before Open, which switches the object on and would make this true every time.
    const bool wasUp = gameObject()->activeSelf();
    Open();
    if (!opened.empty() && opened.back().get() == shown) return;
    if (opened.empty()) openedAlone = !wasUp;
    opened.emplace_back(shown);
    ShowTop();
}

void SettingsPage::Back() {
    // Decided before the pop, while the size still tells which page is leaving. With A opened
    // alone and B over it, the first Back sees size 2 and returns to A, the second sees 1 and
    // closes.
    const bool leave = opened.empty() || (opened.size() == 1 && openedAlone);
    if (!opened.empty()) opened.pop_back();
    ShowTop();
    if (leave) Close();
}

void SettingsPage::ShowTop() {
    engine::GameObject* top = opened.empty() ? nullptr : opened.back().get();
    for (const auto& p : pages)
        if (p) p->SetActive(p.get() == top);
    if (frame) frame->SetActive(top == nullptr);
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
    // Must come before section changes, since Rows lists the section still stored there.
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
    // Wraps round: of 3 sections, 2 leads to (2 + 1) % 3 = 0. An empty list must skip the modulo
    // by zero.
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
    if (!opened.empty()) return;  // a page of its own is up and takes the keys
    if (Input::GetKeyDown("Backspace")) return Close();
    if (Input::GetKeyDown("Tab")) return NextSection();
    if (Input::GetKeyDown("DownArrow")) Walk(+1);
    if (Input::GetKeyDown("UpArrow")) Walk(-1);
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
    // With no row walked to, down starts at the first and up at the last. Otherwise adding count
    // keeps the remainder from going negative: with 5 rows, up from 0 gives (-1 % 5 + 5) % 5 = 4.
    selected = selected < 0 ? (by > 0 ? 0 : count - 1) : ((selected + by) % count + count) % count;
    rows[size_t(selected)]->Select(true);
}

std::vector<SettingRow*> SettingsPage::Rows() const {
    if (section < 0 || section >= int(sections.size()) || !sections[size_t(section)]) return {};
    auto* list = sections[size_t(section)]->GetComponent<SettingsSection>();
    return list ? list->Rows() : std::vector<SettingRow*>{};
}

}  // namespace game
