// Activation: Awake, OnEnable and OnDisable as objects and behaviours switch on and off, and
// the per-frame lists of what is live.
#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

void Engine::CountArrival(const Component* c) {
    for (const TypeDesc* t = &TypeOfObject(c); t; t = t->base) ++t->arrivals;
}

// Marks and counts the whole subtree, inactive objects included, before any Awake runs:
// activeInHierarchy() is false without inWorld_, and a hook may look at other objects in the tree.
void Engine::Activate(GameObject* root) {
    if (root->asset_) return;
    root->Walk([](GameObject* g) {
        g->inWorld_ = true;
        for (auto& c : g->components_) CountArrival(c.get());
    });
    if (root->activeInHierarchy()) ActivateTree(root);
}

void Engine::ActivateTree(GameObject* go) {
    // By index, since a hook may add components and move the vector's storage. AddComponent has
    // already woken one added to an active object, so the flags skip it.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->awoken_) {
            // Set before the hook, so that switching the object off and on inside Awake can't call
            // it twice.
            c->awoken_ = true;
            Guard(c, "Awake", [&] { c->Awake(); });
            if (!go->activeInHierarchy()) return;  // Awake switched its own object off
        }
        if (c->enabled() && !c->enabledState_) EnableComponent(c);
        if (!go->activeInHierarchy()) return;
    }
    // A copy, as hooks may reparent or add children; the parent_ test below passes over those that
    // have moved away.
    auto children = go->transform_->children_;
    for (Transform* child : children) {
        GameObject* g = child->gameObject();
        if (child->parent_ == go->transform_ && g->activeInHierarchy()) ActivateTree(g);
    }
}

// Relies on enabledState_ and activeSelf_, not activeInHierarchy(): SetActive has flipped the
// switch by now, while DestroyNow calls this with the object still on.
void Engine::DeactivateTree(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->enabledState_) DisableComponent(c);
        if (auto b = dynamic_cast<Behaviour*>(c)) StopRoutines(b);
    }
    auto children = go->transform_->children_;
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) DeactivateTree(child->gameObject());
}

void Engine::EnableComponent(Component* c) {
    c->enabledState_ = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
    if (!c->enabledState_) return;  // switched off again inside OnEnable
    // A component not yet started waits in startQueue_ instead of the lists; startQueued_ stops a
    // second entry when it is toggled before then.
    if (c->started_) {
        Register(c);
    } else if (!c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(Ref<Component>(c));
    }
}

void Engine::DisableComponent(Component* c) {
    c->enabledState_ = false;
    // Before the hook: if OnDisable enables the component again, the new registration must
    // survive.
    Unregister(c);
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::Register(Component* c) {
    // Bit k selects lists_[k]: a value of 5 means lists 0 and 2.
    unsigned hookBits = TypeOfObject(c).hooks;
    for (int k = 0; k < 3; ++k) {
        if (!(hookBits & (1u << k)) || c->listIndex_[k] >= 0) continue;
        c->listIndex_[k] = int(lists_[k].size());
        lists_[k].push_back(c);
    }
}

void Engine::Unregister(Component* c) {
    for (int k = 0; k < 3; ++k) {
        if (c->listIndex_[k] < 0) continue;
        // Leaves a hole rather than shifting, so the other components' listIndex_ values stay
        // right until CompactLists.
        lists_[k][size_t(c->listIndex_[k])] = nullptr;
        c->listIndex_[k] = -1;
        listDirty_[k] = true;
    }
}

void Engine::CompactLists() {
    for (int k = 0; k < 3; ++k) {
        if (!listDirty_[k]) continue;
        auto& list = lists_[k];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            // Keeps the order: [A, null, B] becomes [A, B], and B's index goes from 2 to 1.
            list[i]->listIndex_[k] = int(out);
            list[out++] = list[i];
        }
        list.resize(out);
        listDirty_[k] = false;
    }
}

void Engine::SetActive(GameObject* go, bool active) {
    if (go->activeSelf_ == active) return;
    bool was = go->activeInHierarchy();
    go->activeSelf_ = active;
    ActiveChanged(go, was);
}

void Engine::ActiveChanged(GameObject* go, bool wasActiveInHierarchy) {
    bool now = go->activeInHierarchy();
    if (!wasActiveInHierarchy && now) ActivateTree(go);
    if (wasActiveInHierarchy && !now) DeactivateTree(go);
}

void Engine::SetEnabled(Behaviour* b, bool enabled) {
    if (b->enabled_ == enabled) return;
    b->enabled_ = enabled;
    // Not awake or not active: the flag alone is kept, and ActivateTree reads it when the object
    // comes on.
    if (!b->awoken_ || !b->gameObject_->activeInHierarchy()) return;
    if (enabled && !b->enabledState_) EnableComponent(b);
    if (!enabled && b->enabledState_) DisableComponent(b);
}

}  // namespace engine
