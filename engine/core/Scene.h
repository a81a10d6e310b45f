#pragma once
// Scenes by build index and name. A load takes effect after the current frame and replaces the
// current scene; objects marked DontDestroyOnLoad survive it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool isLoaded = false;
    bool unloading = false;

    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return int(GetRootGameObjects().size()); }
};

// Fills a scene with its objects. Returns false (after logging why) when the scene could not be
// built; whatever was built stays.
using SceneBuilder = std::function<bool(Scene&)>;

struct AsyncOperation {
    float progress = 0;  // holds at 0.9 while activation is held back
    bool isDone = false;
    bool allowSceneActivation = true;
    int priority = 0;
};

class SceneManager {
public:
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static int sceneCountInBuildSettings();
    static bool Exists(std::string_view name);
    static bool Exists(int buildIndex);

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
};

}  // namespace engine
