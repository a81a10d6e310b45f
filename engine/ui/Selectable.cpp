/*
 * Decides whether the player may use a control and whether it runs in the world. IsPressable
 * reports the first reason that applies: hidden, then disabled, then not interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Describe(TypeInfo<Selectable>& t) {
    t.base<Behaviour>().field("interactable", &Selectable::interactable);
}

bool Selectable::IsPressable(std::string* why) const {
    const char* reason = nullptr;
    if (!gameObject()->activeInHierarchy())
        reason = "is hidden";
    else if (!enabled())
        reason = "is disabled";
    else if (!interactable)
        reason = "is not interactable";
    // On success `why` keeps its old content.
    if (reason && why) *why = "'" + gameObject()->name + "' " + reason;
    return !reason;
}

bool Selectable::live() const {
    return gameObject() && gameObject()->inWorld();
}

}  // namespace engine
