#pragma once
// Every engine object (game objects and their components) is an Object. Objects refer to one
// another only through Ref<T>, a weak handle that reads as null once its target is destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
struct TypeDesc;

// The shared cell between an object and the handles pointing at it; the object clears it when
// it dies, so every handle sees null from then on.
struct HandleCell {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint64_t GetInstanceID() const { return id_; }
    // The reflected type of this object: its most derived described type.
    virtual const TypeDesc& Type() const;

    const std::shared_ptr<HandleCell>& Handle() const { return cell_; }

    // Deferred destruction: the object goes at the end of the current frame (or after `delay`
    // seconds of game time). Destroying a game object destroys its children and components.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);
    // Destroy was asked for and the end of the frame has not come yet.
    bool destroyQueued() const { return destroyQueued_; }

    // Copies a whole object tree. References inside the copied tree are remapped to the copy.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, Transform* parent);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

private:
    friend class Engine;
    std::shared_ptr<HandleCell> cell_;
    uint64_t id_;
    bool destroyQueued_ = false;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : cell_(target ? target->Handle() : nullptr) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return cell_ && cell_->target ? static_cast<T*>(cell_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<HandleCell> cell_;
};

}  // namespace engine
