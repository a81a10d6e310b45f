#pragma once
// The physics service: one Bullet world for the running engine. It joins the engine's frame
// (a step after each FixedUpdate), takes colliders, bodies and joints as they are enabled and
// drops them as they go, and delivers trigger and contact events after each step.
//
// Changes from components (enable, disable, a body added under a collider) are queued and
// applied in one go before the next step or query, so a burst of them costs one pass and an
// object switched off and on within a frame never touches Bullet.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/DetailFocus.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsRegistry.h"

namespace engine {

class Engine;

class PhysicsWorld {
public:
    // The world of the current engine, joined to its frame on first use.
    static PhysicsWorld& Get();
    PhysicsWorld();
    ~PhysicsWorld();

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    CollisionFilter& filter() { return filter_; }
    PhysicsRegistry& registry() { return registry_; }
    // Where full detail is kept this step; looked at again at the start of each.
    const DetailFocus& focus() const { return focus_; }

    // Applies queued component changes.
    void Flush();
    // One physics step of `dt` seconds; refused (with a log line) unless finite and positive.
    void Step(float dt);
    // Back to an empty world with default settings.
    void Reset();

    // Brings the pairs in line with the filter after the layer matrix or an ignore changed:
    // drops refused pairs, and with `readd` lets Bullet find the ones allowed again.
    void RefreshPairs(bool readd);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);

    // Run before each step (the navigation crowd moves its agents here).
    std::vector<std::function<void(float)>> beforeStep;

private:
    static constexpr int kOptimizeAfter = 64;
    void Attach(Engine& engine);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<Broadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    CollisionFilter filter_;
    PhysicsRegistry registry_;
    ContactEvents events_;
    Vector3 gravity_{0, -9.81f, 0};
    DetailFocus focus_;
};

}  // namespace engine
