#pragma once
// Position, rotation and scale, local to the parent. World values are composed on demand and
// kept until something on the way up to the root is written. Every write of a local value or
// of the parent takes a stamp from one clock shared by all transforms, which is how a kept
// value, or a reader's own copy of a world pose, is known to still hold (Unchanged). Writing
// the value a transform already holds, bit for bit, changes nothing and takes no stamp, so a
// standing soldier does not have physics take the poses of his hit zones again every step.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Chooses whether Translate and Rotate work along the world's axes or the object's own.
enum class Space { World, Self };

class Transform : public Component {
public:
    ENGINE_TYPE(Transform);

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        if (SameBits(localPosition_, p)) return;
        localPosition_ = p;
        Touch();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        if (SameBits(localRotation_, q)) return;
        localRotation_ = q;
        Touch();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (SameBits(localScale_, s)) return;
        localScale_ = s;
        Touch();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }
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

    // The clock's reading now: it moves on with every write to any transform.
    static uint64_t Clock() { return clock_; }
    // Whether this transform and every one above it are as they were when the clock read
    // `clock`: then its world pose is the same, bit for bit, as it was then.
    bool Unchanged(uint64_t clock) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->stamp_ > clock) return false;
        return true;
    }

private:
    friend class Engine;
    friend class GameObject;
    void Touch() { stamp_ = ++clock_; }

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t stamp_ = 0;  // the clock's reading at the last write
    // World values kept from their last composing, and the clock's reading then (0: none).
    mutable glm::mat4 matrix_{1.0f};
    mutable Quaternion rotation_{1, 0, 0, 0};
    mutable uint64_t matrixAt_ = 0, rotationAt_ = 0;
    inline static uint64_t clock_ = 0;
};

}  // namespace engine
