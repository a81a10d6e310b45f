/*
 * Turns authored references and list positions into objects, logging a gap and then returning null
 * or doing nothing. Entry does the basic lookup for EntryChild and SetPressable, and ShowChild
 * goes through EntryChild. A gap is logged where it is found, so callers just stop on null without
 * a second message.
 */
#include "game/menus/Authored.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game::menus {

void Missing(const engine::Component& owner, std::string_view field, std::string_view problem) {
    // A component without an object or a scene can still be reported; the scene then reads '?'.
    const engine::Scene* scene = owner.gameObject() ? owner.gameObject()->scene() : nullptr;
    engine::Log("{}: {} {} in scene '{}'", engine::TypeOfObject(&owner).name, field, problem,
                scene ? scene->name : std::string("?"));
}

engine::GameObject* Entry(const engine::Component& owner,
                          const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                          std::string_view field) {
    // In a list of 3, index 3 is refused and logged with the entry count, as is -1.
    if (index < 0 || index >= int(list.size())) {
        Missing(owner, fmt::format("{}[{}]", field, index),
                fmt::format("does not exist ({} entries)", list.size()));
        return nullptr;
    }
    engine::GameObject* go = list[size_t(index)].get();
    // The position exists but the scene left it empty, so this is logged as not set instead of as
    // a missing entry.
    if (!go) Missing(owner, fmt::format("{}[{}]", field, index));
    return go;
}

engine::GameObject* EntryChild(const engine::Component& owner,
                               const std::vector<engine::Ref<engine::GameObject>>& list, int entry,
                               int child, std::string_view field) {
    engine::GameObject* go = Entry(owner, list, entry, field);
    if (!go) return nullptr;
    // Children count from 0, so with two of them child 2 is the first to be refused.
    if (child >= go->transform()->childCount()) {
        Missing(owner, fmt::format("{}[{}]", field, entry), fmt::format("has no child {}", child));
        return nullptr;
    }
    return go->transform()->GetChild(child)->gameObject();
}

void Show(const engine::Component& owner, const engine::Ref<engine::GameObject>& go,
          std::string_view field, bool shown) {
    if (auto* g = Need(owner, go, field)) g->SetActive(shown);
}

void ShowChild(const engine::Component& owner,
               const std::vector<engine::Ref<engine::GameObject>>& list, int entry, int child,
               std::string_view field, bool shown) {
    if (auto* g = EntryChild(owner, list, entry, child, field)) g->SetActive(shown);
}

void SetPressable(const engine::Component& owner,
                  const std::vector<engine::Ref<engine::GameObject>>& list, int entry,
                  std::string_view field, bool pressable) {
    engine::GameObject* go = Entry(owner, list, entry, field);
    if (!go) return;
    // Only the button's response changes; the entry stays as visible as it was.
    if (auto* button = go->GetComponent<engine::Button>())
        button->interactable = pressable;
    else
        Missing(owner, fmt::format("{}[{}]", field, entry), "has no Button");
}

}  // namespace game::menus
