// The engine's scenes: the build registry, pending loads, building and unloading.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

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
    int index = 0;
    const char* end = nameOrIndex.data() + nameOrIndex.size();
    // A number too large for an index names no scene, like any other unknown name.
    if (!entry && !nameOrIndex.empty() && std::isdigit(static_cast<unsigned char>(nameOrIndex[0])))
        if (auto [at, ec] = std::from_chars(nameOrIndex.data(), end, index);
            ec == std::errc() && at == end)
            entry = FindScene(index);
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
    // A load held back that only the engine still knows of can never be let through: whoever
    // asked for it has gone (with the scene another load replaced), so it is dropped.
    std::erase_if(pendingLoads_, [](const PendingLoad& p) {
        return p.async && !p.async->allowSceneActivation && p.async.use_count() == 1;
    });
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
        // The same scene asked for again before it came (a plain load and a background one
        // racing to the same moment) comes once: the other asks are answered by this load.
        std::vector<std::shared_ptr<AsyncOperation>> answered{load.async};
        std::erase_if(pendingLoads_, [&](const PendingLoad& other) {
            if (other.entry != load.entry) return false;
            answered.push_back(other.async);
            return true;
        });
        UnloadScene(*active_);
        BuildScene(*load.entry);
        for (auto& async : answered) {
            if (!async) continue;
            async->progress = 1.0f;
            async->isDone = true;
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

}  // namespace engine
