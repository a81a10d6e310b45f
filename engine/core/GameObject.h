/*
 * Ties a set of components to a place in the scene tree and to a switch that turns them on and
 * off. The object owns its components, the transform among them, and reaches its parent and
 * children through that transform. Lookups by type go through the component list in order; those
 * for children add Walk, and those for parents climb the transforms. Engine, as a friend, writes
 * the private flags that bring an object into the world.
 */
#pragma once
// A game object: name, tag, layer, active switch, a transform and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    ENGINE_TYPE(GameObject);

    // A new empty object in the active scene (or in the scene being built).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string tag = "Untagged";
    int layer() const { return layer_; }
    // Moves LayerClock on, so that physics looks at layers only when some were written.
    void SetLayer(int layer) {
        layer_ = layer;
        ++layerClock_;
    }
    static uint64_t LayerClock() { return layerClock_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* AddComponent() {
        // The cast relies on the engine building a T for this type; null, for a type that can't be
        // created, passes through.
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeDesc& type);

    // Returns the first match in the order the components were added, and a derived type counts as
    // a match.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    Component* GetComponent(const TypeDesc& type) const;
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Active objects only. A name with '/' is a path from a scene root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const TypeDesc& Type() const override { return TypeOf<GameObject>(); }

    bool isAsset() const { return asset_; }
    bool inWorld() const { return inWorld_; }

    // For tools and the engine: visits this object and its children depth-first.
    template <typename F>
    void Walk(F&& f, bool includeInactive = true) {
        // An inactive object hides its whole subtree, as its children are inactive in the
        // hierarchy too.
        if (!includeInactive && !activeInHierarchy()) return;
        f(this);
        // The size is read afresh at each step, so children that f adds to this object are visited
        // too.
        for (size_t i = 0; i < transform_->children().size(); ++i)
            transform_->children()[i]->gameObject()->Walk(f, includeInactive);
    }

    GameObject();
    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    // Not owning: components_ holds the transform as its first element.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // This object's own switch; whether it is really on also depends on its parents and inWorld_.
    bool activeSelf_ = true;
    bool inWorld_ = false;  // activated into the running world (not a template, not mid-build)
    // Set at creation when the object belongs to the assets scene; Engine::Activate then leaves it
    // alone.
    bool asset_ = false;
    int layer_ = 0;
    inline static uint64_t layerClock_ = 0;
};

// ---- component templates that need GameObject ----

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->Walk(
        [&](GameObject* g) {
            // Walk can't be stopped early, so after the first hit the remaining visits do nothing.
            if (!found) found = g->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->Walk(
        [&](GameObject* g) {
            for (auto* c : g->GetComponents<T>()) out.push_back(c);
        },
        includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    // Starts at the object itself, and looks at inactive parents too.
    for (Transform* t = transform_; t; t = t->parent())
        if (auto c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
