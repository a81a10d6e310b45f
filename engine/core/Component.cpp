#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

void Component::Describe(TypeInfo<Component>&) {}

void Behaviour::Describe(TypeInfo<Behaviour>& t) {
    t.base<Component>();
    t.desc().fields.push_back(FieldDesc{
        "enabled", FieldType{Kind::Bool},
        [](const Object* o) { return Value(static_cast<const Behaviour*>(o)->enabled()); },
        [](Object* o, const Value& v) {
            auto b = v.as<bool>();
            if (!b) return false;
            static_cast<Behaviour*>(o)->SetEnabled(*b);
            return true;
        }});
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
    return enabledState_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
