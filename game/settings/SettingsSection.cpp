/*
 * Places the section's rows in centred columns on Awake and hands the page the rows on show. Both
 * walk the children in the same order, so the keyboard goes down each column as it was laid out.
 */
#include "game/settings/SettingsSection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/SettingRow.h"

namespace game {

void SettingsSection::Describe(engine::TypeInfo<SettingsSection>& t) {
    t.base<engine::Behaviour>()
        .field("columns", &SettingsSection::columns)
        .field("columnWidth", &SettingsSection::columnWidth)
        .field("rowHeight", &SettingsSection::rowHeight);
}

void SettingsSection::Awake() {
    std::vector<engine::RectTransform*> placed;
    // A row switched off at this moment takes no slot, and showing it later does not redo the
    // layout.
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->activeSelf() && child->gameObject()->GetComponent<SettingRow>())
            if (auto* rect = child->gameObject()->GetComponent<engine::RectTransform>())
                placed.push_back(rect);
    const int count = int(placed.size());
    const int across = std::max(1, columns);
    const int perColumn = std::max(1, int(std::ceil(float(count) / float(across))));
    // Centred across the section, hanging from its top edge.
    const float left = -columnWidth * float(across - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* rect = placed[size_t(i)];
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {left + columnWidth * float(i / perColumn),
                                  -rowHeight * float(i % perColumn)};
    }
}

// A hidden section gives an empty list, since its children are not active in the hierarchy.
std::vector<SettingRow*> SettingsSection::Rows() const {
    std::vector<SettingRow*> rows;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->activeInHierarchy())
            if (auto* row = child->gameObject()->GetComponent<SettingRow>()) rows.push_back(row);
    return rows;
}

}  // namespace game
