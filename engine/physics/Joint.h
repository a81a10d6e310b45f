#pragma once
// A joint holds this object's Rigidbody to another body (or to the world when
// `connectedBody` is empty) at an anchor. The joint frame is taken when both bodies are in the
// world: its x axis is `axis`, its y axis `secondaryAxis` (made perpendicular), both in this
// object's local space. Subclasses say how far the frame may turn about each axis.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btTypedConstraint;
class btRigidBody;

namespace engine {

class Rigidbody;
struct PhysicsObject;

class Joint : public Component {
public:
    ENGINE_TYPE(Joint);
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};  // in this object's local space
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    bool enableCollision = false;  // whether the two joined bodies still collide

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Lower and upper angles in degrees about the frame's x, y and z axes; equal bounds lock the
    // axis, lower above upper leaves it free. Positions are always locked.
    virtual void AngularLimits(Vector3& lower, Vector3& upper) const = 0;

private:
    friend class PhysicsRegistry;
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& self, btRigidBody* other) const;
    std::unique_ptr<btTypedConstraint> constraint_;
    bool solved_ = false;  // in Bullet's world: one of the bodies is dynamic
    PhysicsObject* a_ = nullptr;
    PhysicsObject* b_ = nullptr;
};

}  // namespace engine
