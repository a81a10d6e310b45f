// The engine's objects: creating, copying, destroying and finding them.
#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A null target is what makes an object dead: Instantiate, DestroyImmediate and DestroyNow test
// for it, and EraseDead frees objects by it. The memory stays until then.
void MarkDead(Object* o) {
    o->Handle()->target = nullptr;
}
}  // namespace

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = std::move(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go;
    t->transform_ = go->transform_ = t.get();
    // The transform is components_[0]; Instantiate counts on that when it starts copying at 1.
    go->components_.push_back(std::move(t));
    go->scene_ = parent ? parent->gameObject()->scene_ : (buildTarget_ ? buildTarget_ : active_);
    go->asset_ = go->scene_ == assets_;
    objects_.push_back(std::move(owned));
    if (parent) go->transform_->SetParent(parent, false);
    // During a build, or under a parent not yet in the world, waking is left to a later Activate
    // call on the root of the finished tree.
    bool parentLive = !parent || parent->gameObject()->inWorld_;
    if (building_ == 0 && parentLive && !go->asset_) Activate(go);
    return go;
}

Component* Engine::AddComponent(GameObject* go, const TypeDesc& type) {
    if (!type.create) {
        Log("Cannot add component '{}' to '{}': not a concrete component type", type.name,
            go->name);
        return nullptr;
    }
    std::unique_ptr<Component> owned = type.create();
    Component* c = owned.get();
    c->gameObject_ = go;
    c->transform_ = go->transform_;
    go->components_.push_back(std::move(owned));
    if (go->inWorld_) CountArrival(c);
    // On an inactive object awoken_ stays false, and ActivateTree runs Awake when the object first
    // comes on.
    if (go->activeInHierarchy()) {
        c->awoken_ = true;
        Guard(c, "Awake", [&] { c->Awake(); });
        // Asked only after Awake, which may have switched the object or the component off.
        if (c->enabled() && go->activeInHierarchy()) EnableComponent(c);
    }
    return c;
}

namespace {
// A pointer to something copied becomes a pointer to its copy; one to anything outside the tree,
// or null, isn't in the map and stays. Lists are handled element by element, nested ones too.
void RemapValue(Value& v, const std::map<const Object*, Object*>& remap) {
    if (auto p = v.as<Object*>()) {
        auto it = remap.find(*p);
        if (it != remap.end()) *p = it->second;
    } else if (auto list = v.as<ValueList>()) {
        for (auto& e : *list) RemapValue(e, remap);
    }
}
}  // namespace

// Works in two passes: first the whole tree of objects and components is made, then the fields are
// filled. A field may point to a component that is copied later, so remap must be complete before
// any pointer is translated. Activation comes last, so Awake sees the copied values.
GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->Handle()->target) {
        Log("Instantiate: the object to copy is null");
        return nullptr;
    }
    std::map<const Object*, Object*> remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = nullptr;
    {
        BuildScope scope(*this);
        Scene* outer = buildTarget_;
        if (buildTarget_ == assets_ || (!buildTarget_ && active_ == assets_))
            buildTarget_ = nullptr;
        std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src,
                                                                             Transform* into) {
            GameObject* go = CreateObject(src->name, into);
            go->tag = src->tag;
            go->SetLayer(src->layer());
            go->activeSelf_ = src->activeSelf_;
            go->transform_->SetLocalPosition(src->transform_->localPosition());
            go->transform_->SetLocalRotation(src->transform_->localRotation());
            go->transform_->SetLocalScale(src->transform_->localScale());
            remap[src] = go;
            remap[src->transform_] = go->transform_;
            for (size_t i = 1; i < src->components_.size(); ++i) {
                const Component* sc = src->components_[i].get();
                Component* dc = AddComponent(go, TypeOfObject(sc));
                if (!dc) continue;
                if (auto sb = dynamic_cast<const Behaviour*>(sc))
                    static_cast<Behaviour*>(dc)->enabled_ = sb->enabled_;
                remap[sc] = dc;
                pairs.emplace_back(sc, dc);
            }
            for (Transform* child : src->transform_->children_)
                copy(child->gameObject(), go->transform_);
            return go;
        };
        root = copy(original, nullptr);
        for (auto& [src, dst] : pairs) {
            // Climbs to the base types as well, so that fields described on a base are copied too.
            for (const TypeDesc* t = &TypeOfObject(src); t; t = t->base) {
                for (const FieldDesc& f : t->fields) {
                    // A read-only property is state the object works out (is the agent on
                    // the mesh?), not a value to copy: asking may even have side effects.
                    if (f.readOnly) continue;
                    Value v = f.get(src);
                    RemapValue(v, remap);
                    f.set(dst, v);
                }
            }
        }
        if (parent) root->transform_->SetParent(parent, false);
        buildTarget_ = outer;
    }
    if (building_ == 0 && (!parent || parent->gameObject()->inWorld_)) Activate(root);
    return root;
}

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // The timer holds a Ref, not a raw pointer, since the object may be gone when it fires.
        // Asked at time_ 10 with a delay of 2, it is due at 12 and only then queues the object.
        Ref<Object> ref(object);
        scaledTimers_.Push(time_ + delay, [this, ref] {
            if (Object* o = ref.get()) Destroy(o, 0);
        });
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->Handle()->target) return;
    // The object is dead at once but freed with the destroy queue: the caller may be one of
    // its own hooks or routines, and the per-frame lists must not shift under a running pass.
    if (auto go = dynamic_cast<GameObject*>(object))
        DestroyNow(go);
    else
        DestroyComponentNow(static_cast<Component*>(object));
}

void Engine::RunDestroyQueue() {
    while (!destroyQueue_.empty()) {
        // Moved out first, since a hook may call Destroy and grow destroyQueue_ during the loop;
        // the outer loop then takes the new entries in the same run.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else
                DestroyComponentNow(static_cast<Component*>(o));
        }
    }
    EraseDead();
}

// The order matters: OnDisable and OnDestroy run for the subtree while it is still linked and
// alive, so hooks can reach one another's objects. Only then is the root cut from its parent and
// each object marked dead. Nothing is freed here, so the memory stays valid until EraseDead.
void Engine::DestroyNow(GameObject* go) {
    if (!go->Handle()->target) return;
    if (go->activeInHierarchy()) DeactivateTree(go);
    std::vector<GameObject*> subtree;
    go->Walk([&](GameObject* g) { subtree.push_back(g); });
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) CallOnDestroy(g->components_[i].get());
    if (Transform* p = go->transform_->parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_),
                       siblings.end());
        go->transform_->parent_ = nullptr;
        go->transform_->Touch();
    }
    for (GameObject* g : subtree) {
        g->inWorld_ = false;
        for (auto& c : g->components_) {
            // The lists hold raw pointers, so each slot must be empty before EraseDead frees the
            // component, even if OnDestroy caused it to register again.
            Unregister(c.get());
            MarkDead(c.get());
        }
        MarkDead(g);
    }
    deadObjects_ = true;
}

// Routines and delayed calls go after the hook, so that any it starts itself go too: nothing
// may outlive the component.
void Engine::CallOnDestroy(Component* c) {
    // Paired with Awake: a component that never woke gets no OnDestroy.
    if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    if (auto b = dynamic_cast<Behaviour*>(c)) {
        StopRoutines(b);
        b->CancelInvoke();
    }
}

void Engine::DestroyComponentNow(Component* c) {
    // An object can't do without its transform: activeInHierarchy() and Walk read transform_
    // unconditionally.
    if (dynamic_cast<Transform*>(c)) {
        Log("Can't destroy Transform component of '{}'", c->gameObject()->name);
        return;
    }
    if (c->enabledState_) DisableComponent(c);
    CallOnDestroy(c);
    Unregister(c);
    MarkDead(c);
    auto& comps = c->gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it == comps.end()) return;
    // Ownership moves here before the erase, so the component outlives its place in the vector and
    // a hook still running on it can return.
    deadComponents_.push_back(std::move(*it));
    comps.erase(it);
    deadObjects_ = true;
}

// Frees what was only marked dead. It shifts the per-frame lists and deletes components, so call
// it only when no pass over those lists and no hook of a dead component is running.
void Engine::EraseDead() {
    if (!deadObjects_) return;
    deadObjects_ = false;
    CompactLists();
    deadComponents_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return o->Handle()->target == nullptr; }),
                   objects_.end());
}

void Engine::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    if (go->transform_->parent_) {
        Log("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    go->Walk([&](GameObject* g) { g->scene_ = dontDestroy_; });
}

GameObject* Engine::Find(std::string_view path) const {
    if (path.find('/') != std::string_view::npos) {
        // With the leading slash dropped, "/Root/Arm/Hand" splits into head "Root" and rest
        // "Arm/Hand". "/Root" and "Root/" leave rest empty and mean the root itself.
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
        for (auto& o : objects_) {
            GameObject* g = o.get();
            if (g->transform_->parent_ || g->name != head || !g->inWorld_) continue;
            if (g->scene_ != active_ && g->scene_ != dontDestroy_) continue;
            GameObject* found = g;
            if (!rest.empty()) {
                Transform* t = g->transform_->Find(rest);
                found = t ? t->gameObject() : nullptr;
            }
            // A root that matches by name but lacks the rest doesn't end the search, as another
            // may share its name.
            if (found && found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
    // A plain name matches at any depth and in any scene; activeInHierarchy() keeps out objects
    // not in the world.
    for (auto& o : objects_)
        if (o->name == path && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// The callback steers the search: returning false ends it, true goes on. Even with includeInactive
// set, objects outside the world, such as templates, are passed over.
template <typename F>
void Engine::ForEachOfType(const TypeDesc& type, bool includeInactive, F&& found) const {
    PerConcreteType<bool> isA;
    auto test = [&type](const Object* c) { return type.isInstance(c); };
    for (auto& o : objects_) {
        if (!o->inWorld_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components_)
            if (isA.Get(c.get(), test) && !found(c.get())) return;
    }
}

Component* Engine::FindObjectOfType(const TypeDesc& type, bool includeInactive) const {
    Component* first = nullptr;
    ForEachOfType(type, includeInactive, [&](Component* c) {
        first = c;
        return false;
    });
    return first;
}

std::vector<Component*> Engine::FindObjectsOfType(const TypeDesc& type,
                                                  bool includeInactive) const {
    std::vector<Component*> out;
    ForEachOfType(type, includeInactive, [&](Component* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace engine
