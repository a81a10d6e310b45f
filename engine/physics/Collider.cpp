/*
 * Ties a collider's life cycle to the physics registry and answers geometric queries about it.
 * Enabling and disabling only queue the collider, so the queries call Flush first and then read
 * host_ and child_, which say what physics object holds the shape and where in it. AppendBox works
 * from the transform alone and needs no host.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

void Collider::Describe(TypeInfo<Collider>& t) {
    t.base<Behaviour>()
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness)
        .op("SyncTransform", &Collider::SyncTransform);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().registry().Queue(this);
}
void Collider::OnDisable() {
    PhysicsWorld::Get().registry().Queue(this);
}
void Collider::OnDestroy() {
    PhysicsWorld::Get().registry().Forget(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled nearest body gives null; the search does not go on to a body further up.
    Rigidbody* rb = GetComponentInParent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

Bounds Collider::bounds() const {
    PhysicsWorld::Get().Flush();
    // Without a host the result is a zero-size box at the transform's position.
    if (!host_) return Bounds{transform()->position(), transform()->position()};
    const btCollisionShape* shape = host_->shape.get();
    // Colliders sharing a compound are told apart by child_; a lone shape is used directly.
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        shape = static_cast<const btCompoundShape*>(shape)->getChildShape(child_);
    btVector3 lo, hi;
    shape->getAabb(host_->ChildTransform(child_), lo, hi);
    return Bounds{FromBt(lo), FromBt(hi)};
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    PhysicsWorld::Get().Flush();
    if (!host_) return position;
    const btCollisionShape* shape = host_->shape.get();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        shape = static_cast<const btCompoundShape*>(shape)->getChildShape(child_);
    btVector3 out;
    if (ClosestPointOnShape(*shape, host_->ChildTransform(child_), ToBt(position), out))
        return FromBt(out);
    // Where no exact answer is found, the point is clamped to the world-space box, which can lie
    // off the real surface.
    Bounds b = bounds();
    return glm::clamp(position, b.min, b.max);
}

void Collider::SyncTransform() {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Flushing first lets a queued enable take effect before the resync.
    world.Flush();
    world.registry().Resync(this);
}

void Collider::AppendTriangles(std::vector<float>&, std::vector<int>&) const {}

void Collider::AppendBox(const Vector3& localCenter, const Vector3& localHalfExtents,
                         std::vector<float>& verts, std::vector<int>& tris) const {
    const Transform* t = transform();
    Vector3 scale = t->lossyScale(), position = t->position();
    Quaternion rotation = t->rotation();
    Vector3 mid = position + rotation * (localCenter * scale);
    // Indices must skip vertices already there: 24 floats are 8 vertices, so base is 8.
    int base = int(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: 5 (binary 101) gives (1, -1, 1).
        Vector3 corner((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        // Scale goes on before rotation, so it acts along the box's own axes.
        Vector3 w = position + rotation * ((localCenter + corner * localHalfExtents) * scale);
        verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    // Two triangles per face, each wound so that its normal points out of the box (the
    // navigation mesh builder reads up-facing triangles as floor).
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    auto at = [&](int i) {
        size_t k = size_t(base + i) * 3;
        return Vector3(verts[k], verts[k + 1], verts[k + 2]);
    };
    for (const auto& f : faces) {
        for (int half = 0; half < 2; ++half) {
            // Splits the quad as a fan from its first corner: {0, 1, 3, 2} gives 0, 1, 3 and 0, 3,
            // 2.
            int a = f[0], b = f[1 + half], c = f[2 + half];
            Vector3 n = glm::cross(at(b) - at(a), at(c) - at(a));
            // The direction from box centre to triangle centre points outward, so a negative dot
            // product means inward winding. Unscaled, 0, 1, 3 on the low z face has a +z normal
            // and becomes 0, 3, 1.
            if (glm::dot(n, (at(a) + at(b) + at(c)) / 3.0f - mid) < 0) std::swap(b, c);
            tris.insert(tris.end(), {base + a, base + b, base + c});
        }
    }
}

}  // namespace engine
