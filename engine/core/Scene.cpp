/*
 * Forwards scene queries and load requests to the current Engine, which holds the registered
 * entries, the objects and the active scene. Plain and async loads by name or build index meet in
 * Request, which looks up the entry before asking for the load.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Built afresh by a walk over the engine's objects, so rootCount() costs as much. Objects whose
// handle has a null target are left out.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : Engine::Current().objects())
        if (o->scene() == this && !o->transform()->parent() && o->Handle()->target)
            roots.push_back(o.get());
    return roots;
}

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    Engine::Current().RegisterScene(std::move(name), buildIndex, std::move(builder));
}

int SceneManager::sceneCountInBuildSettings() { return Engine::Current().sceneCount(); }
bool SceneManager::Exists(std::string_view name) { return Engine::Current().FindScene(name); }
bool SceneManager::Exists(int buildIndex) { return Engine::Current().FindScene(buildIndex); }

namespace {
// An unknown key is logged and gives null, so async callers must test the result. Plain loads pass
// a null op.
template <typename Key>
std::shared_ptr<AsyncOperation> Request(Key key, bool async) {
    Engine& e = Engine::Current();
    const Engine::SceneEntry* entry = e.FindScene(key);
    if (!entry) {
        Log("Scene '{}' couldn't be loaded because it has not been added to the build settings",
            key);
        return nullptr;
    }
    auto op = async ? std::make_shared<AsyncOperation>() : nullptr;
    e.RequestLoad(*entry, op);
    return op;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) { Request(name, false); }
void SceneManager::LoadScene(int buildIndex) { Request(buildIndex, false); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Request(name, true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Request(buildIndex, true);
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

}  // namespace engine
