/*
 * Lets game code create, switch, extend and search objects, mostly by passing the call to the
 * current Engine, which owns the object list. Switching goes through the engine only once the
 * object is in the world, so hooks run there and not on a tree still being built. The tag searches
 * walk the engine's list themselves and see active objects only. Creating, adding components and
 * the static searches need a current engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

void GameObject::Describe(TypeInfo<GameObject>& t) {
    // SetActive is an operation so authored buttons can show and hide objects directly.
    t.field("name", &GameObject::name)
        .field("tag", &GameObject::tag)
        .property("layer", &GameObject::layer, &GameObject::SetLayer)
        .op("SetActive", &GameObject::SetActive);
}

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

// One switch turned off anywhere up the parent chain makes this false, as does not being in the
// world.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->transform_->parent_ ? g->transform_->parent_->gameObject_ : nullptr)
        if (!g->activeSelf_) return false;
    return inWorld_;
}

void GameObject::SetActive(bool active) {
    if (Engine::HasCurrent() && inWorld_)
        Engine::Current().SetActive(this, active);
    else
        activeSelf_ = active;
}

Component* GameObject::AddComponent(const TypeDesc& type) {
    return Engine::Current().AddComponent(this, type);
}

Component* GameObject::GetComponent(const TypeDesc& type) const {
    for (auto& c : components_)
        if (type.isInstance(c.get())) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return Engine::Current().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (auto& o : Engine::Current().objects())
        if (o->tag == t && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::Current().objects())
        if (o->tag == t && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

}  // namespace engine
