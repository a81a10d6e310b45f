#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

void MarkDead(Object* o) { o->Handle()->target = nullptr; }
}  // namespace

Engine::Engine() {
    g_current = this;
    auto make = [&](std::string name, bool loaded) {
        scenes_.push_back(std::make_unique<Scene>());
        Scene* s = scenes_.back().get();
        s->name = std::move(name);
        s->handle = nextSceneHandle_++;
        s->isLoaded = loaded;
        return s;
    };
    dontDestroy_ = make("DontDestroyOnLoad", true);
    assets_ = make("(templates)", false);
    active_ = make("", true);
}

Engine::~Engine() {
    if (!runEnded_) TearDown();
    // Lists may hold routine states whose frames must go before the engine.
    nextFrame_.clear();
    afterFixed_.clear();
    conditions_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::StartRun(uint64_t seed) {
    TypeRegistry::Get().ResetStatics();
    Time::Reset();
    Random::InitState(seed);
    time_ = unscaledTime_ = fixedAccumulator_ = fixedTime_ = levelLoadTime_ = 0;
    quitRequested_ = false;
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    for (auto& e : sceneRegistry_) {
        if (e.name == name || e.buildIndex == buildIndex) {
            e = SceneEntry{std::move(name), buildIndex, std::move(builder)};
            return;
        }
    }
    sceneRegistry_.push_back(SceneEntry{std::move(name), buildIndex, std::move(builder)});
}

const Engine::SceneEntry* Engine::FindScene(std::string_view name) const {
    for (auto& e : sceneRegistry_)
        if (e.name == name) return &e;
    return nullptr;
}

const Engine::SceneEntry* Engine::FindScene(int buildIndex) const {
    for (auto& e : sceneRegistry_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

bool Engine::StartScene(std::string_view nameOrIndex) {
    const SceneEntry* entry = FindScene(nameOrIndex);
    if (!entry && !nameOrIndex.empty() &&
        std::all_of(nameOrIndex.begin(), nameOrIndex.end(), [](char c) { return c >= '0' && c <= '9'; }))
        entry = FindScene(std::stoi(std::string(nameOrIndex)));
    if (!entry) {
        Log("Scene '{}' couldn't be loaded because it has not been added to the build settings",
            nameOrIndex);
        return false;
    }
    UnloadScene(*active_);
    return BuildScene(*entry);
}

void Engine::RequestLoad(const SceneEntry& entry, std::shared_ptr<AsyncOperation> async) {
    pendingLoads_.push_back(PendingLoad{&entry, std::move(async), 0});
}

void Engine::SwitchScenePending() {
    for (size_t i = 0; i < pendingLoads_.size(); ++i) {
        PendingLoad& p = pendingLoads_[i];
        bool ready = true;
        if (p.async) {
            p.frames = std::min(p.frames + 1, asyncLoadFrames);
            p.async->progress = 0.9f * float(p.frames) / float(std::max(1, asyncLoadFrames));
            ready = p.frames >= asyncLoadFrames && p.async->allowSceneActivation;
        }
        if (!ready) continue;
        PendingLoad load = p;
        pendingLoads_.erase(pendingLoads_.begin() + long(i));
        UnloadScene(*active_);
        BuildScene(*load.entry);
        if (load.async) {
            load.async->progress = 1.0f;
            load.async->isDone = true;
        }
        return;  // one switch per frame
    }
}

bool Engine::BuildScene(const SceneEntry& entry) {
    scenes_.push_back(std::make_unique<Scene>());
    Scene* scene = scenes_.back().get();
    scene->name = entry.name;
    scene->buildIndex = entry.buildIndex;
    scene->handle = nextSceneHandle_++;
    active_ = scene;
    bool ok = true;
    {
        BuildScope scope(*this);
        Scene* outer = buildTarget_;
        buildTarget_ = scene;
        try {
            ok = entry.builder(*scene);
        } catch (const std::exception& e) {
            Log("Scene '{}' failed to build: {}", entry.name, e.what());
            ok = false;
        }
        buildTarget_ = outer;
    }
    scene->isLoaded = true;
    levelLoadTime_ = time_;
    Time::timeSinceLevelLoad = 0;
    for (GameObject* root : scene->GetRootGameObjects()) Activate(root);
    for (auto& h : hooks.sceneLoaded) h(*scene);
    return ok;
}

void Engine::UnloadScene(Scene& scene) {
    scene.unloading = true;
    Scene* outer = buildTarget_;
    // Objects created while the scene goes (in OnDisable or OnDestroy) land in it and go too.
    buildTarget_ = &scene;
    while (true) {
        auto roots = scene.GetRootGameObjects();
        if (roots.empty()) break;
        for (GameObject* root : roots) DestroyNow(root);
        EraseDead();
    }
    buildTarget_ = outer;
    scene.isLoaded = false;
    for (auto& h : hooks.sceneUnloaded) h(scene);
    if (&scene != dontDestroy_ && &scene != assets_ && &scene != active_) {
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                     [&](auto& s) { return s.get() == &scene; }),
                      scenes_.end());
    } else if (&scene == active_) {
        // Keep the record until the next scene replaces it as active.
        scene.unloading = false;
    }
}

// ---- objects ----

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = std::move(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    go->scene_ = parent ? parent->gameObject()->scene_ : (buildTarget_ ? buildTarget_ : active_);
    go->asset_ = go->scene_ == assets_;
    objects_.push_back(std::move(owned));
    if (parent) go->transform_->SetParent(parent, false);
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
    go->components_.push_back(std::move(owned));
    if (go->activeInHierarchy()) {
        c->awoken_ = true;
        Guard(c, "Awake", [&] { c->Awake(); });
        if (c->enabled() && go->activeInHierarchy()) EnableComponent(c);
    }
    return c;
}

void Engine::Activate(GameObject* root) {
    if (root->asset_) return;
    root->Walk([](GameObject* g) { g->inWorld_ = true; });
    if (root->activeInHierarchy()) ActivateTree(root);
}

void Engine::ActivateTree(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard(c, "Awake", [&] { c->Awake(); });
            if (!go->activeInHierarchy()) return;  // Awake switched its own object off
        }
        if (c->enabled() && !c->enabledState_) EnableComponent(c);
        if (!go->activeInHierarchy()) return;
    }
    auto children = go->transform_->children_;
    for (Transform* child : children) {
        GameObject* g = child->gameObject();
        if (child->parent_ == go->transform_ && g->activeInHierarchy()) ActivateTree(g);
    }
}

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
    if (c->started_) {
        Register(c);
    } else if (!c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(Ref<Component>(c));
    }
}

void Engine::DisableComponent(Component* c) {
    c->enabledState_ = false;
    Unregister(c);
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::Register(Component* c) {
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
    if (!b->awoken_ || !b->gameObject_->activeInHierarchy()) return;
    if (enabled && !b->enabledState_) EnableComponent(b);
    if (!enabled && b->enabledState_) DisableComponent(b);
}

namespace {
void RemapValue(Value& v, const std::map<const Object*, Object*>& remap) {
    if (auto p = v.as<Object*>()) {
        auto it = remap.find(*p);
        if (it != remap.end()) *p = it->second;
    } else if (auto list = v.as<ValueList>()) {
        for (auto& e : *list) RemapValue(e, remap);
    }
}
}  // namespace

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
        if (buildTarget_ == assets_ || (!buildTarget_ && active_ == assets_)) buildTarget_ = nullptr;
        std::function<GameObject*(const GameObject*, Transform*)> copy =
            [&](const GameObject* src, Transform* into) {
                GameObject* go = CreateObject(src->name, into);
                go->tag = src->tag;
                go->layer = src->layer;
                go->activeSelf_ = src->activeSelf_;
                go->transform_->localPosition = src->transform_->localPosition;
                go->transform_->localRotation = src->transform_->localRotation;
                go->transform_->localScale = src->transform_->localScale;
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
                for (Transform* child : src->transform_->children_) copy(child->gameObject(), go->transform_);
                return go;
            };
        root = copy(original, nullptr);
        for (auto& [src, dst] : pairs) {
            for (const TypeDesc* t = &TypeOfObject(src); t; t = t->base) {
                for (const FieldDesc& f : t->fields) {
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

void Engine::DestroyNow(GameObject* go) {
    if (!go->Handle()->target) return;
    if (go->activeInHierarchy()) DeactivateTree(go);
    std::vector<GameObject*> subtree;
    go->Walk([&](GameObject* g) { subtree.push_back(g); });
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) CallOnDestroy(g->components_[i].get());
    if (Transform* p = go->transform_->parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
        go->transform_->parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
        g->inWorld_ = false;
        for (auto& c : g->components_) {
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
    if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    if (auto b = dynamic_cast<Behaviour*>(c)) {
        StopRoutines(b);
        b->CancelInvoke();
    }
}

void Engine::DestroyComponentNow(Component* c) {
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
    deadComponents_.push_back(std::move(*it));
    comps.erase(it);
    deadObjects_ = true;
}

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
            if (found && found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o->name == path && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Component* Engine::FindObjectOfType(const TypeDesc& type, bool includeInactive) const {
    for (auto& o : objects_) {
        if (!o->inWorld_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components_)
            if (type.isInstance(c.get())) return c.get();
    }
    return nullptr;
}

std::vector<Component*> Engine::FindObjectsOfType(const TypeDesc& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (auto& o : objects_) {
        if (!o->inWorld_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components_)
            if (type.isInstance(c.get())) out.push_back(c.get());
    }
    return out;
}

// ---- the frame ----

void Engine::RunList(int k) {
    auto& list = lists_[k];
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        switch (k) {
            case 0: Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); }); break;
            case 1: Guard(c, "Update", [&] { c->Update(); }); break;
            default: Guard(c, "LateUpdate", [&] { c->LateUpdate(); }); break;
        }
    }
    CompactLists();
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            Guard(c, "Start", [&] { c->Start(); });
            if (c->enabledState_) Register(c);
        }
    }
}

void Engine::RunFixedStep() {
    Time::inFixedTimeStep = true;
    float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    fixedTime_ += Time::fixedDeltaTime;
    Time::fixedTime = float(fixedTime_);
    RunList(0);
    for (auto& step : hooks.physicsStep) step(Time::fixedDeltaTime);
    ResumeList(afterFixed_);
    Time::deltaTime = frameDelta;
    Time::inFixedTimeStep = false;
}

void Engine::Frame(float realDeltaSeconds) {
    if (runEnded_) return;
    // Next-frame waits and zero delays asked for before this frame began come due in it; those
    // asked for during it (from Update, a timer, a fixed step) wait for the next.
    auto nextFrame = std::move(nextFrame_);
    nextFrame_.clear();
    scaledTimers_.BeginFrame();
    realTimers_.BeginFrame();
    for (auto& h : hooks.frameBegin) h();
    SwitchScenePending();

    float unscaled = std::isfinite(realDeltaSeconds) ? std::max(0.0f, realDeltaSeconds) : 0.0f;
    float scale = std::isfinite(Time::timeScale) ? std::max(0.0f, Time::timeScale) : 0.0f;
    float dt = std::min(unscaled, Time::maximumDeltaTime) * scale;
    time_ += dt;
    unscaledTime_ += unscaled;
    ++Time::frameCount;
    Time::deltaTime = dt;
    Time::unscaledDeltaTime = unscaled;
    Time::time = float(time_);
    Time::unscaledTime = float(unscaledTime_);
    Time::realtimeSinceStartup = float(unscaledTime_);
    Time::timeSinceLevelLoad = float(time_ - levelLoadTime_);
    Time::smoothDeltaTime =
        Time::frameCount == 1 ? dt : Time::smoothDeltaTime + 0.2f * (dt - Time::smoothDeltaTime);

    double step = Time::fixedDeltaTime;
    if (step > 0) {
        fixedAccumulator_ += dt;
        int steps = 0;
        // The epsilon keeps 1/60 frames on a 0.02 step from drifting a step late.
        while (fixedAccumulator_ + 1e-7 >= step) {
            if (steps == maxFixedStepsPerFrame) {
                fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
                break;
            }
            fixedAccumulator_ -= step;
            RunFixedStep();
            ++steps;
        }
    }

    RunStarts();
    RunList(1);
    scaledTimers_.Drain(time_);
    realTimers_.Drain(unscaledTime_);
    ResumeList(nextFrame);
    if (!conditions_.empty()) {
        auto polled = std::move(conditions_);
        conditions_.clear();
        for (auto& c : polled) {
            if (c.state->done || c.token != c.state->waitToken) continue;
            bool met = false;
            try {
                met = c.predicate();
            } catch (const std::exception& e) {
                Log("Exception in a WaitUntil condition: {}", e.what());
                met = true;
            } catch (...) {
                Log("Unknown exception in a WaitUntil condition");
                met = true;
            }
            if (met)
                Resume(c.state, c.token);
            else
                conditions_.push_back(std::move(c));
        }
    }
    RunList(2);
    for (auto& h : hooks.render) h();
    RunDestroyQueue();
}

void Engine::EndRun() {
    if (runEnded_) return;
    for (auto& o : objects_) {
        if (!o->inWorld_) continue;
        for (auto& c : o->components_)
            if (c->awoken_) Guard(c.get(), "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    TearDown();
    for (auto& h : hooks.runEnded) h();
}

void Engine::TearDown() {
    runEnded_ = true;
    UnloadScene(*active_);
    UnloadScene(*dontDestroy_);
    UnloadScene(*assets_);
    scaledTimers_.Clear();
    realTimers_.Clear();
}

}  // namespace engine
