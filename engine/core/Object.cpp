#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : cell_(std::make_shared<HandleCell>()), id_(g_nextId++) { cell_->target = this; }

Object::~Object() { cell_->target = nullptr; }

const TypeDesc& Object::Type() const { return TypeOfObject(this); }

void Object::Destroy(Object* object, float delay) { Engine::Current().Destroy(object, delay); }
void Object::DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }
void Object::DontDestroyOnLoad(Object* object) { Engine::Current().DontDestroyOnLoad(object); }

GameObject* Object::Instantiate(const GameObject* original) {
    return Engine::Current().Instantiate(original, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    return Engine::Current().Instantiate(original, parent);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    // Placed before it wakes, so Awake and OnEnable see the final pose.
    Engine& e = Engine::Current();
    GameObject* copy = nullptr;
    {
        // The inner braces end this scope before building() is read below, so that answer concerns
        // an outer build and not this one.
        Engine::BuildScope scope(e);
        copy = e.Instantiate(original, parent);
        if (!copy) return nullptr;
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    // Inside an outer build (a scene being built) the copy wakes with the rest of it.
    Transform* p = copy->transform()->parent();
    // A copy under a parent that is not in the world is not activated here.
    if (!e.building() && (!p || p->gameObject()->inWorld())) e.Activate(copy);
    return copy;
}

}  // namespace engine
