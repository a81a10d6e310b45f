#pragma once
// The base of every collider shape. A collider sits on its object's layer with its object's
// tag; it is solid or a trigger, and takes part in physics while it is enabled and its object
// is active.
//
// A collider belongs to the nearest Rigidbody on its object or above it; without one it is
// static level geometry: it takes its pose when it is enabled (or on SyncTransform) and costs
// nothing per step. Shape fields (center, size, radius, height...) and the surface (friction,
// bounciness) of colliders on a body are picked up at the next step while the body is awake (a
// sleeping body's once it wakes); on static colliders at the next enable or SyncTransform.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct PhysicsObject;

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

// The numbers that define a shape, compared each step to notice edits by game code.
struct ShapeKey {
    float v[8] = {};
    bool operator==(const ShapeKey&) const = default;
};

class Collider : public Behaviour {
public:
    ENGINE_TYPE(Collider);

    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // in the object's local space, before scaling
    // Surface material; two touching colliders multiply their values.
    float friction = 0.6f;
    float bounciness = 0.0f;

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as physics sees it (empty when not in the world).
    Bounds bounds() const;
    // The point of the collider nearest `position`, in world space; `position` itself when it
    // is inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    // Re-reads the pose and shape of a static collider after its transform was moved.
    void SyncTransform();

    // The shape at the given world scale, about its own centre (the collider's `center`).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
    virtual ShapeKey Key() const = 0;
    // World-space triangles of the walkable surface and obstacles it makes, for the navigation
    // mesh: xyz triples in `verts`, index triples in `tris`.
    virtual void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // An oriented box around the collider in world space, for shapes rasterised as their box.
    void AppendBox(const Vector3& localCenter, const Vector3& localHalfExtents,
                   std::vector<float>& verts, std::vector<int>& tris) const;

private:
    friend class PhysicsWorld;
    friend class PhysicsRegistry;
    PhysicsObject* host_ = nullptr;
    int child_ = 0;
    bool queued_ = false;
    ShapeKey appliedKey_;
    bool appliedTrigger_ = false;
};

}  // namespace engine
