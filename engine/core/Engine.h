#pragma once
// The running world: objects, scenes, the frame loop, delayed calls and routines.
//
// One frame, in order: pending scene switch -> time advance -> fixed steps (FixedUpdate,
// physics step and its callbacks, routines waiting on a fixed step) -> pending Starts ->
// Update -> due delayed calls and routine resumptions -> LateUpdate -> render -> destroy queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// Where other engine services plug into the frame. Nothing here knows about them.
struct EngineHooks {
    std::vector<std::function<void()>> frameBegin;           // before time advances (input)
    std::vector<std::function<void(float)>> physicsStep;     // after FixedUpdate, each fixed step
    std::vector<std::function<void()>> render;               // after LateUpdate
    std::vector<std::function<void(Scene&)>> sceneLoaded;    // a scene was built and activated
    std::vector<std::function<void(Scene&)>> sceneUnloaded;  // a scene's objects are gone
    std::vector<std::function<void()>> runEnded;
};

// A min-heap of callbacks due at a time. Only entries scheduled before the current frame began
// fire in its drain, so a zero delay means "next frame" wherever it is asked for. A repeating
// entry goes back in after each shot, due one period after the shot was due, so it keeps to
// its schedule.
class TimerHeap {
public:
    struct Entry {
        double due;
        uint64_t seq;
        std::function<void()> fire;
        Behaviour* owner = nullptr;  // set for delayed calls, for CancelInvoke
        std::string name;
        bool cancelled = false;
        double period = 0;  // > 0: repeats
    };
    void Push(double due, std::function<void()> fire, Behaviour* owner = nullptr,
              std::string name = "", double period = 0);
    void BeginFrame() { frameSeq_ = seq_; }
    void Drain(double now);
    size_t size() const { return heap_.size(); }
    // Also visits the entry firing right now, so a call can cancel its own repetition.
    template <typename F>
    void ForEach(F&& f) {
        for (auto& e : heap_) f(*e);
        if (firing_) f(*firing_);
    }
    void Clear() { heap_.clear(); }

private:
    std::vector<std::unique_ptr<Entry>> heap_;
    Entry* firing_ = nullptr;
    uint64_t seq_ = 0;
    uint64_t frameSeq_ = 0;  // seq_ when the frame began
};

class Engine {
public:
    Engine();
    ~Engine();
    static Engine& Current();
    static bool HasCurrent();

    // Starts a program run: statics back to their defaults, time at 0, random seeded.
    void StartRun(uint64_t seed);
    // Creates the first scene (its objects' Awake and OnEnable) and runs no frame.
    bool StartScene(std::string_view nameOrIndex);
    // Runs one frame of `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);
    // Ends the run: OnApplicationQuit on every behaviour, then every object is destroyed.
    void EndRun();

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    EngineHooks hooks;

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent);
    Component* AddComponent(GameObject* go, const TypeDesc& type);
    GameObject* Instantiate(const GameObject* original, Transform* parent);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    void SetActive(GameObject* go, bool active);
    // Runs OnEnable/OnDisable after a change that may have switched `go` on or off.
    void ActiveChanged(GameObject* go, bool wasActiveInHierarchy);
    void SetEnabled(Behaviour* b, bool enabled);

    // Objects built inside this scope become live only when it closes (scene loads, templates,
    // instantiation), so Awake sees a complete tree with its references set.
    struct BuildScope {
        Engine& engine;
        explicit BuildScope(Engine& e) : engine(e) { ++engine.building_; }
        ~BuildScope() { --engine.building_; }
    };
    bool building() const { return building_ > 0; }
    // Brings a freshly built tree into the world: Awake/OnEnable for its active parts.
    void Activate(GameObject* root);
    // Templates: objects kept outside every scene, never active, only copied.
    Scene& assets() { return *assets_; }
    void SetBuildTarget(Scene* scene) { buildTarget_ = scene; }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(std::string_view nameOrPath) const;
    Component* FindObjectOfType(const TypeDesc& type, bool includeInactive = false) const;
    std::vector<Component*> FindObjectsOfType(const TypeDesc& type,
                                              bool includeInactive = false) const;
    // Changes whenever a component of the type (or of one derived from it) comes into the
    // world: while it stands, FindObjectsOfType finds what it found before, in the same order,
    // less what was destroyed since. A searcher keeps its finds as weak refs until it changes.
    static uint64_t Arrivals(const TypeDesc& type) { return type.arrivals; }

    // ---- scenes ----
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    const SceneEntry* FindScene(std::string_view name) const;
    const SceneEntry* FindScene(int buildIndex) const;
    int sceneCount() const { return int(sceneRegistry_.size()); }
    void RequestLoad(const SceneEntry& entry, std::shared_ptr<AsyncOperation> async);
    Scene& activeScene() { return *active_; }
    Scene& dontDestroyScene() { return *dontDestroy_; }

    // ---- delayed calls and routines ----
    TimerHeap& scaledTimers() { return scaledTimers_; }
    double gameTime() const { return time_; }
    double realTime() const { return unscaledTime_; }
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine, std::string name);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutines(Behaviour* owner);
    void Resume(const std::shared_ptr<RoutineState>& state, uint32_t token);
    void WaitSecondsFor(RoutineState* state, float seconds, bool realtime);
    void WaitNextFrameFor(RoutineState* state);
    void WaitFixedFor(RoutineState* state);
    void WaitUntilFor(RoutineState* state, std::function<bool()> predicate);
    std::shared_ptr<RoutineState> SharedState(RoutineState* state) const;

    // How many fixed steps one frame may run before the rest of its time is dropped.
    int maxFixedStepsPerFrame = 8;
    // Frames a background scene load takes to reach 0.9.
    int asyncLoadFrames = 10;

private:
    void TearDown();  // every scene unloaded, every timer dropped
    void RunFixedStep();
    void RunStarts();
    void RunList(int list);
    void CompactLists();
    void RunDestroyQueue();
    void SwitchScenePending();
    void UnloadScene(Scene& scene);
    bool BuildScene(const SceneEntry& entry);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CallOnDestroy(Component* c);
    void ActivateTree(GameObject* go);
    static void CountArrival(const Component* c);  // for Arrivals, as it comes into the world
    void DeactivateTree(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void Register(Component* c);
    void Unregister(Component* c);
    void EraseDead();
    // Calls found(component) for each component of the type, in object order, until it
    // returns false.
    template <typename F>
    void ForEachOfType(const TypeDesc& type, bool includeInactive, F&& found) const;
    void ResumeList(std::vector<std::pair<std::shared_ptr<RoutineState>, uint32_t>>& list);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;  // destroyed, freed by EraseDead
    bool deadObjects_ = false;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* dontDestroy_ = nullptr;
    Scene* assets_ = nullptr;
    Scene* buildTarget_ = nullptr;
    int building_ = 0;
    int nextSceneHandle_ = 1;
    std::vector<SceneEntry> sceneRegistry_;

    struct PendingLoad {
        const SceneEntry* entry = nullptr;
        std::shared_ptr<AsyncOperation> async;
        int frames = 0;
    };
    std::vector<PendingLoad> pendingLoads_;

    // Behaviours listed per per-frame hook: 0 fixed, 1 update, 2 late.
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    std::vector<Ref<Component>> startQueue_;
    // Weak, because a queued object can die before the frame ends (DestroyImmediate, or a
    // scene unload whose OnDisable asked for it).
    std::vector<Ref<Object>> destroyQueue_;

    TimerHeap scaledTimers_;
    TimerHeap realTimers_;
    std::vector<std::pair<std::shared_ptr<RoutineState>, uint32_t>> nextFrame_;
    std::vector<std::pair<std::shared_ptr<RoutineState>, uint32_t>> afterFixed_;
    struct Condition {
        std::shared_ptr<RoutineState> state;
        uint32_t token;
        std::function<bool()> predicate;
    };
    std::vector<Condition> conditions_;

    double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0, fixedTime_ = 0, levelLoadTime_ = 0;
    bool quitRequested_ = false;
    bool runEnded_ = false;
};

}  // namespace engine
