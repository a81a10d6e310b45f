#pragma once
// The menu components lean on many authored references. One that the scene left empty (or
// that names too few list entries) is logged with the component, the field and the scene, and
// the step that needed it is skipped, so a gap in the menu scene never stops the menu.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace game::menus {

// Logs "Type: field is not set in scene 'Name'" (or the given problem instead of "is not set").
void Missing(const engine::Component& owner, std::string_view field,
             std::string_view problem = "is not set");

// The referenced object or component; null after a log line when the reference is empty.
template <typename T>
T* Need(const engine::Component& owner, const engine::Ref<T>& ref, std::string_view field) {
    if (!ref) Missing(owner, field);
    return ref.get();
}

// Entry `index` of an authored list; null after a log line when there is no such entry.
engine::GameObject* Entry(const engine::Component& owner,
                          const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                          std::string_view field);

// Child `index` of entry `entry` of a list (a lock, a highlight, a mark); null after a log line.
engine::GameObject* EntryChild(const engine::Component& owner,
                               const std::vector<engine::Ref<engine::GameObject>>& list, int entry,
                               int child, std::string_view field);

// Shows or hides an authored object; an empty reference is logged and skipped.
void Show(const engine::Component& owner, const engine::Ref<engine::GameObject>& go,
          std::string_view field, bool shown);
void ShowChild(const engine::Component& owner,
               const std::vector<engine::Ref<engine::GameObject>>& list, int entry, int child,
               std::string_view field, bool shown);
// Makes the button on entry `entry` of a list pressable or not.
void SetPressable(const engine::Component& owner,
                  const std::vector<engine::Ref<engine::GameObject>>& list, int entry,
                  std::string_view field, bool pressable);

}  // namespace game::menus
