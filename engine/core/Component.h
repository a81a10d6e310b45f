#pragma once
// Components live on game objects; behaviours are components with an `enabled` switch, delayed
// calls and routines. The engine calls the lifecycle hooks in this order: Awake then OnEnable
// when the object first becomes active; Start once before the first Update; OnEnable/OnDisable
// on every activation change; OnDisable then OnDestroy when destroyed (at the end of the frame).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Component : public Object {
public:
    ENGINE_TYPE(Component);

    GameObject* gameObject() const { return gameObject_; }
    // Kept here as well as on the object, which a frame's many calls need not then visit.
    Transform* transform() const { return transform_; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lifecycle hooks. The engine only lists a component for the per-frame hooks its type
    // overrides, so an unused hook costs nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnApplicationQuit() {}

    // Behaviours answer their switch; other components are always enabled.
    virtual bool enabled() const { return true; }
    bool isActiveAndEnabled() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, which it keeps for life
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable was called and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    int listIndex_[3] = {-1, -1, -1};  // place in the fixed/update/late lists
};

class Behaviour : public Component {
public:
    ENGINE_TYPE(Behaviour);

    bool enabled() const override { return enabled_; }
    void SetEnabled(bool value);

    // Delayed calls, in game (scaled) seconds. Scheduling the same call twice makes two calls.
    template <typename T, typename R>
    void Invoke(R (T::*fn)(), float seconds);
    void Invoke(std::string_view operation, float seconds);
    void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    template <typename T, typename R>
    void CancelInvoke(R (T::*fn)()) {
        CancelInvoke(OpName(MemberKey(fn)));
    }
    bool IsInvoking(std::string_view operation) const;
    bool IsInvoking() const;

    // Routines. Starting one on an inactive object is refused with a log line.
    RoutineHandle StartRoutine(Routine routine, std::string name = "");
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    int RoutineCount() const;

private:
    friend class Engine;
    std::string OpName(const std::string& key) const;
    void ScheduleCall(std::string name, std::function<void()> call, float seconds, float repeat);
    bool enabled_ = true;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

template <typename T, typename R>
void Behaviour::Invoke(R (T::*fn)(), float seconds) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    T* self = static_cast<T*>(this);
    ScheduleCall(OpName(MemberKey(fn)), [self, fn] { (self->*fn)(); }, seconds, -1.0f);
}

}  // namespace engine
