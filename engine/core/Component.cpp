/*
 * Reports the `enabled` switch to reflection and answers a component's questions about its object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

void Component::Describe(TypeInfo<Component>&) {}

// Writes go through SetEnabled, not straight into `enabled_`.
void Behaviour::Describe(TypeInfo<Behaviour>& t) {
    t.base<Component>().property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

// Needs an object; isActiveAndEnabled below also answers without one.
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
    return enabledState_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
