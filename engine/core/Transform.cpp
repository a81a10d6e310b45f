/*
 * Turns stored local poses into world ones and back. World reads climb the parent chain, keeping
 * the composed matrix and rotation with the clock reading they were made at. World writes are
 * converted into the parent's space and end in the local setters, which stamp the change so that
 * kept values below it lapse. Reparenting edits both child lists, the parent link and the scene
 * together, then restores the world pose if asked.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

void Transform::Describe(TypeInfo<Transform>& t) {
    t.base<Component>()
        .property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .property("localScale", &Transform::localScale, &Transform::SetLocalScale);
    t.property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .property("position", &Transform::position, &Transform::SetPosition)
        .property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}

// Composed once and kept while nothing on the way up to the root is written: the same product
// of the same values, so the kept matrix is the one composing again would give, bit for bit.
glm::mat4 Transform::localToWorldMatrix() const {
    // With a matrix kept at clock 7, a write to any ancestor stamps 8 or more, so Unchanged(7)
    // fails and the matrix is composed again. A reading of 0 means nothing is kept yet.
    if (matrixAt_ && Unchanged(matrixAt_)) return matrix_;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    matrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    matrixAt_ = Clock();
    return matrix_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    // A root returned above, since its local rotation is already its world one and needs no kept
    // copy.
    if (!rotationAt_ || !Unchanged(rotationAt_)) {
        rotation_ = parent_->rotation() * localRotation_;
        rotationAt_ = Clock();
    }
    return rotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    // Cancels the parent's rotation: under a parent turned 90 degrees about up, a world turn of
    // 120 is stored as 30. Normalizing keeps rounding errors from building up over repeated
    // writes.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world)
                             : glm::normalize(world));
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between levels, so under a rotated, unevenly
    // scaled parent it only approximates the real stretch.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    // Undoes rotation only, so the vector's length is kept, unlike the point version, which also
    // undoes translation and scale.
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(glm::normalize(localRotation_ * q));
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the pivot: 180 degrees about up through (1,0,0) takes (3,0,0) to
    // (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - position();
    // A target at the transform's own position gives no direction, so the rotation is left as it
    // is.
    if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from the transform's own subtree would close a loop, and every walk up to the root
    // would then run forever.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose and the active state must be read before parent_ changes, as both depend on
    // the old chain.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    bool wasActive = gameObject()->activeInHierarchy();
    parent_ = parent;
    // The local values may stay bit-identical, so the setters alone would not stamp the move and
    // matrices kept under the old parent would still pass as current.
    Touch();
    if (parent) {
        parent->children_.push_back(this);
        Scene* scene = parent->gameObject()->scene();
        gameObject()->Walk([&](GameObject* g) { g->scene_ = scene; });
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1.0f);
        // A world scale of 2 under a parent of 4 becomes 0.5 locally. An axis where the parent's
        // scale is 0 can't be divided and takes the world value.
        SetLocalScale(Vector3(ps.x != 0 ? scale.x / ps.x : scale.x,
                              ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    // Moving under an inactive parent (or out of one) switches the subtree off or on.
    if (gameObject()->inWorld() && Engine::HasCurrent())
        Engine::Current().ActiveChanged(gameObject(), wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        // "A/B" gives head "A" and leaves "B"; the last name leaves an empty path, which ends the
        // loop. An empty path at the start returns this transform.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name == head) {
                // The first child of that name is final: if the rest of the path fails below it, a
                // later namesake is not tried and the result is null.
                next = c;
                break;
            }
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index applies to the list without this child: moving A to 2 in A, B, C leaves B, C and
    // gives B, C, A. No stamp is taken, as sibling order doesn't affect any pose.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
