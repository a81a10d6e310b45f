/*
 * Stores an object's placement relative to its parent, along with its links in the transform tree.
 * The local fields are the only stored placement: world getters combine them with the ancestors'
 * values, and world setters translate back into them. Moving a parent therefore moves its
 * descendants without touching their fields.
 */
#pragma once
// Position, rotation and scale, local to the parent. World values are composed on demand.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Chooses whether Translate and Rotate work along the world's axes or the object's own.
enum class Space { World, Self };

class Transform : public Component {
public:
    ENGINE_TYPE(Transform);

    Vector3 localPosition{0, 0, 0};
    // The first component is w, so this is the identity rotation.
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Euler(degrees); }
    Vector3 lossyScale() const;

    // The three axis getters use rotation alone, so scale does not change their length.
    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& dir) { SetRotation(LookRotation(dir)); }

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Ignores scale and position; use TransformPoint for places.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::up);

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    // A live reference: copy it before a loop that reparents or reorders children, since both edit
    // this vector.
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

private:
    friend class Engine;
    friend class GameObject;
    // SetParent keeps both sides in step: a transform with a parent_ appears in that parent's
    // children_.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
