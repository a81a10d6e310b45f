#pragma once
// A body the physics step moves. Dynamic bodies are moved by gravity, forces and contacts and
// write their pose back to their transform after each step; kinematic bodies follow their
// transform and push dynamic bodies out of the way. The colliders on the body's object and on
// its children (down to the next Rigidbody) make its shape.
//
// Settings (mass, drag, useGravity, isKinematic, freezeRotation...) may be changed at any time;
// they take effect at the next step or the next call on the body. Moving the transform of a
// dynamic body teleports it and keeps its velocity.
//
// Far from the camera (out of engine/core/DetailFocus's full detail) a kinematic body is
// looked at on one step in four: its pose and settings reach physics in jumps, and a query may
// find it up to three steps behind its transform. It sleeps meanwhile, in a broadphase box a
// little larger than itself, so its shape edits wait until it comes near; and a body dropped on
// it meets it as a fixed thing. (A moving kinematic body's box is a little larger too:
// engine/physics/Broadphase.h.)
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace engine {

struct PhysicsObject;

// Force: newtons, over the step. Acceleration: m/s², over the step, whatever the mass.
// Impulse: N·s, at once. VelocityChange: m/s, at once, whatever the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
template <>
struct EnumNames<ForceMode> {
    static inline const std::vector<std::string> names = {"Force", "Acceleration", "Impulse",
                                                          "VelocityChange"};
};

class Rigidbody : public Component {
public:
    ENGINE_TYPE(Rigidbody);

    // Settings. Each write moves SettingsClock on, so that a step looks at settings only
    // when some were written.
    float mass() const { return mass_; }  // kg
    void SetMass(float kg) { Set(mass_, kg); }
    // Per second: velocity loses drag × step of itself each step.
    float drag() const { return drag_; }
    void SetDrag(float perSecond) { Set(drag_, perSecond); }
    float angularDrag() const { return angularDrag_; }  // the same for spin
    void SetAngularDrag(float perSecond) { Set(angularDrag_, perSecond); }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { Set(useGravity_, on); }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on) { Set(isKinematic_, on); }
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on) { Set(freezeRotation_, on); }
    // rad/s; spin beyond it is cut back after each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radPerSecond) { Set(maxAngularVelocity_, radPerSecond); }
    static uint64_t SettingsClock() { return settingsClock_; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // rad/s
    void SetAngularVelocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    // Moves a kinematic body (or teleports a dynamic one) to a pose; the transform follows.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from an explosion: along the line from the explosion centre (lowered by
    // `upwardsModifier`, which tilts the push upwards) to the centre of mass, scaled by
    // 1 − distance / radius, nothing beyond the radius; radius 0 pushes with full force at
    // any distance.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsRegistry;
    // The Bullet body, in the world and up to date with the settings; null when not in it.
    btRigidBody* Live() const;
    bool Refuse(const char* what, const Vector3& v) const;
    template <typename T>
    void Set(T& setting, T value) {
        setting = value;
        ++settingsClock_;
    }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float maxAngularVelocity_ = 7.0f;
    PhysicsObject* host_ = nullptr;
    bool queued_ = false;
    inline static uint64_t settingsClock_ = 0;
};

}  // namespace engine
