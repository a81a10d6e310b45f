#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {

// The world's hooks are functors of their own types, so that Get() can tell whether the
// current engine already has them (a new engine may reuse an old one's address).
struct StepHook {
    void operator()(float dt) const { PhysicsWorld::Get().Step(dt); }
};
struct UnloadHook {
    void operator()(Scene&) const { PhysicsWorld::Get().Flush(); }
};
struct RunEndHook {
    void operator()() const { PhysicsWorld::Get().Reset(); }
};

// Bullet lays out its pools of contact manifolds and collision algorithms in full when the
// world is made, writing to every page: 4,096 of each took a short run's start-up a couple of
// milliseconds. A level uses far fewer at once; past the pool Bullet allocates as it goes,
// with the same results.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

bool Joined(const Engine& engine) {
    for (const auto& h : engine.hooks.physicsStep)
        if (h.target_type() == typeid(StepHook)) return true;
    return false;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    if (Engine::HasCurrent() && !Joined(Engine::Current())) world.Attach(Engine::Current());
    return world;
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<Broadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             config_.get())),
      registry_(*world_, filter_) {
    // Sleeping and static objects keep their boxes; only moving ones are updated.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    registry_.onDetach = [this](const Collider* c) { events_.Forget(c); };
}

PhysicsWorld::~PhysicsWorld() {
    registry_.Clear();
}

void PhysicsWorld::Attach(Engine& engine) {
    Reset();
    beforeStep.clear();
    engine.hooks.physicsStep.push_back(StepHook{});
    engine.hooks.sceneUnloaded.push_back(UnloadHook{});
    engine.hooks.runEnded.push_back(RunEndHook{});
}

void PhysicsWorld::Reset() {
    registry_.Clear();
    events_.Clear();
    filter_.Reset();
    focus_.Forget();
    SetGravity(Vector3(0, -9.81f, 0));
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!IsFinite(g)) {
        Log("Physics: gravity ({}, {}, {}) is not finite; refused", g.x, g.y, g.z);
        return;
    }
    gravity_ = g;
    world_->setGravity(ToBt(g));
    registry_.ApplyGravity(ToBt(g));
}

void PhysicsWorld::Flush() {
    registry_.Flush();
    // A level's worth of new static geometry: settle it into the broadphase's tree of fixed
    // objects (two passes move unmoved proxies there) and rebuild both trees top-down, which
    // makes casts several times faster than the tree that one-by-one insertion leaves.
    if (registry_.staticsSinceOptimize() >= kOptimizeAfter) {
        registry_.staticsSinceOptimize() = 0;
        broadphase_->calculateOverlappingPairs(dispatcher_.get());
        broadphase_->calculateOverlappingPairs(dispatcher_.get());
        broadphase_->optimize();
    }
}

void PhysicsWorld::Step(float dt) {
    if (!std::isfinite(dt) || dt <= 0) {
        Log("Physics: a step of {} s is refused", dt);
        return;
    }
    Flush();
    focus_.Find();
    for (auto& f : beforeStep) f(dt);
    registry_.PreStep(dt, focus_);
    // One step of exactly dt: the engine already runs us on its fixed clock.
    world_->stepSimulation(dt, 0);
    registry_.PostStep();
    events_.Collect(*dispatcher_, registry_.anyAwake());
    events_.Deliver();
}

namespace {

// Drops the pairs the filter no longer allows, waking their objects: a body asleep on a floor
// it may no longer touch has to fall.
struct DropRefused : btOverlapCallback {
    const CollisionFilter& filter;
    explicit DropRefused(const CollisionFilter& f) : filter(f) {}
    bool processOverlap(btBroadphasePair& pair) override {
        if (filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1)) return false;
        for (btBroadphaseProxy* p : {pair.m_pProxy0, pair.m_pProxy1}) {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (!o->isStaticObject()) o->activate(true);
        }
        return true;
    }
};

}  // namespace

void PhysicsWorld::RefreshPairs(bool readd) {
    registry_.Flush();
    registry_.Touch();
    DropRefused drop(filter_);
    broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&drop, dispatcher_.get());
    // Pairs the filter allows again form only when a box starts to overlap: put the moving
    // objects back so that Bullet looks again.
    if (!readd) return;
    // By index: a body put back may make a rig.
    const auto& objects = registry_.objects();
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->moves()) registry_.Readd(*objects[i]);
}

}  // namespace engine
