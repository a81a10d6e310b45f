// Physics queries and steps of ours side by side with the raw Bullet calls they wrap, on the
// same world: a 100 m × 100 m level of about 2,000 static boxes with 50 capsule characters.
// For the steps the ratio of each pair is the wrapper's overhead (targets: the idle step within
// 1.1×, the moving one within 1.3×). The query pairs compare answers more than overhead: our
// overlap and room checks are exact shape tests, Bullet's the general contact test.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <benchmark/benchmark.h>

#include "bench/BenchLevel.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using bench::BenchLevel;

namespace {

constexpr int kProbes = 1024;

struct Probe {
    Vector3 origin, direction;
};

// Rays from a metre above the floor in random level directions.
std::vector<Probe> Probes(BenchLevel& level) {
    std::vector<Probe> out;
    for (int i = 0; i < kProbes; ++i) {
        float angle = 6.2831853f * level.Random01();
        out.push_back({level.RandomPoint() + Vector3(0, 1, 0),
                       glm::normalize(Vector3(std::cos(angle), -0.02f, std::sin(angle)))});
    }
    return out;
}

btDiscreteDynamicsWorld& Raw() {
    return PhysicsWorld::Get().bullet();
}

// Runs `query` over the probes of a fresh level; it returns what it found (hits, colliders),
// reported per call so that the two sides of a pair can be seen to agree.
template <typename Query>
void OverProbes(benchmark::State& state, Query&& query) {
    BenchLevel level({});
    auto probes = Probes(level);
    PhysicsWorld::Get().Flush();
    size_t i = 0;
    double found = 0;
    for (auto _ : state) found += double(query(probes[i++ % kProbes]));
    state.counters["found"] = found / double(state.iterations());
}

btVector3 End(const Probe& p) {
    return ToBt(p.origin + p.direction * 50.0f);
}

// Bullet's contact test lists every object with a contact point, near misses included.
struct TouchedObjects : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*> objects;
    bool penetratingOnly = false;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (penetratingOnly && p.getDistance() > 0) return 0;
        const btCollisionObject* other = b->getCollisionObject();
        if (std::find(objects.begin(), objects.end(), other) == objects.end())
            objects.push_back(other);
        return 0;
    }
};

size_t ContactTest(btCollisionShape& shape, const Vector3& at, bool penetratingOnly) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    TouchedObjects cb;
    cb.penetratingOnly = penetratingOnly;
    Raw().contactTest(&probe, cb);
    return cb.objects.size();
}

bool RawSweep(const btConvexShape& shape, const btVector3& from, const btVector3& to) {
    btCollisionWorld::ClosestConvexResultCallback cb(from, to);
    Raw().convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), cb);
    return cb.hasHit();
}

}  // namespace

static void RaycastNearest_Ours(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) {
        RaycastHit hit;
        return Physics::Raycast(p.origin, p.direction, hit, 50);
    });
}
BENCHMARK(RaycastNearest_Ours)->Unit(benchmark::kMicrosecond);

static void RaycastNearest_Raw(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) {
        btCollisionWorld::ClosestRayResultCallback cb(ToBt(p.origin), End(p));
        Raw().rayTest(ToBt(p.origin), End(p), cb);
        return cb.hasHit();
    });
}
BENCHMARK(RaycastNearest_Raw)->Unit(benchmark::kMicrosecond);

static void RaycastAll_Ours(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) {
        return Physics::RaycastAll(p.origin, p.direction, 50).size();
    });
}
BENCHMARK(RaycastAll_Ours)->Unit(benchmark::kMicrosecond);

static void RaycastAll_Raw(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) {
        btCollisionWorld::AllHitsRayResultCallback cb(ToBt(p.origin), End(p));
        Raw().rayTest(ToBt(p.origin), End(p), cb);
        return cb.m_collisionObjects.size();
    });
}
BENCHMARK(RaycastAll_Raw)->Unit(benchmark::kMicrosecond);

static void SphereCast_Ours(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) {
        RaycastHit hit;
        return Physics::SphereCast(p.origin, 0.3f, p.direction, hit, 50);
    });
}
BENCHMARK(SphereCast_Ours)->Unit(benchmark::kMicrosecond);

static void SphereCast_Raw(benchmark::State& state) {
    btSphereShape sphere(0.3f);
    OverProbes(state, [&](const Probe& p) { return RawSweep(sphere, ToBt(p.origin), End(p)); });
}
BENCHMARK(SphereCast_Raw)->Unit(benchmark::kMicrosecond);

static void CapsuleCast_Ours(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) {
        RaycastHit hit;
        return Physics::CapsuleCast(p.origin, p.origin + Vector3(0, 0.5f, 0), 0.3f, p.direction,
                                    hit, 50);
    });
}
BENCHMARK(CapsuleCast_Ours)->Unit(benchmark::kMicrosecond);

static void CapsuleCast_Raw(benchmark::State& state) {
    btCapsuleShape capsule(0.3f, 0.5f);
    OverProbes(state, [&](const Probe& p) {
        btVector3 mid = ToBt(p.origin + Vector3(0, 0.25f, 0));
        return RawSweep(capsule, mid, mid + ToBt(p.direction * 50.0f));
    });
}
BENCHMARK(CapsuleCast_Raw)->Unit(benchmark::kMicrosecond);

static void OverlapSphere7_Ours(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) { return Physics::OverlapSphere(p.origin, 7).size(); });
}
BENCHMARK(OverlapSphere7_Ours)->Unit(benchmark::kMicrosecond);

// Bullet's contact test also counts near misses, so it finds more than the exact answer.
static void OverlapSphere7_Raw(benchmark::State& state) {
    btSphereShape sphere(7);
    OverProbes(state, [&](const Probe& p) { return ContactTest(sphere, p.origin, false); });
}
BENCHMARK(OverlapSphere7_Raw)->Unit(benchmark::kMicrosecond);

// A standing character's room check: a capsule of radius 0.4 around a 1 m segment.
static void CheckCapsule_Ours(benchmark::State& state) {
    OverProbes(state, [](const Probe& p) {
        return Physics::CheckCapsule(p.origin, p.origin + Vector3(0, 1, 0), 0.4f);
    });
}
BENCHMARK(CheckCapsule_Ours)->Unit(benchmark::kMicrosecond);

static void CheckCapsule_Raw(benchmark::State& state) {
    btCapsuleShape capsule(0.4f, 1.0f);
    OverProbes(state, [&](const Probe& p) {
        return ContactTest(capsule, p.origin + Vector3(0, 0.5f, 0), true) > 0;
    });
}
BENCHMARK(CheckCapsule_Raw)->Unit(benchmark::kMicrosecond);

namespace {

// Walks each character round a small circle of its own, one step of it per physics step.
Vector3 CircleOffset(size_t character, size_t step) {
    float a = 0.05f * float(step) + float(character);
    return Vector3(std::cos(a), 0, std::sin(a)) * 0.5f;
}

struct Walkers {
    std::vector<Vector3> homes;
    explicit Walkers(const BenchLevel& level) {
        for (Rigidbody* rb : level.characters) homes.push_back(rb->transform()->position());
    }
};

}  // namespace

// 100 dynamic crates falling onto and lying on the floor, kept awake, and 50 characters walking.
static void StepMoving_Ours(benchmark::State& state) {
    BenchLevel level({.dynamicBodies = 100});
    Walkers walkers(level);
    float keep = gDeactivationTime;
    gDeactivationTime = 1e9f;
    size_t step = 0;
    for (auto _ : state) {
        for (size_t c = 0; c < level.characters.size(); ++c)
            level.characters[c]->transform()->SetPosition(walkers.homes[c] + CircleOffset(c, step));
        Physics::Simulate(0.02f);
        ++step;
    }
    gDeactivationTime = keep;
}
BENCHMARK(StepMoving_Ours)->Unit(benchmark::kMicrosecond);

static void StepMoving_Raw(benchmark::State& state) {
    BenchLevel level({.dynamicBodies = 100});
    Walkers walkers(level);
    PhysicsWorld::Get().Flush();
    float keep = gDeactivationTime;
    gDeactivationTime = 1e9f;
    std::vector<btRigidBody*> kinematic;
    for (int i = 0; i < Raw().getNumCollisionObjects(); ++i)
        if (auto* rb = btRigidBody::upcast(Raw().getCollisionObjectArray()[i]);
            rb && rb->isKinematicObject())
            kinematic.push_back(rb);
    size_t step = 0;
    for (auto _ : state) {
        for (size_t c = 0; c < kinematic.size(); ++c) {
            kinematic[c]->getWorldTransform().setOrigin(
                ToBt(walkers.homes[c] + CircleOffset(c, step)));
            kinematic[c]->activate(true);
        }
        Raw().stepSimulation(0.02f, 0);
        ++step;
    }
    gDeactivationTime = keep;
}
BENCHMARK(StepMoving_Raw)->Unit(benchmark::kMicrosecond);

// The same world once everything has come to rest.
static void StepIdle_Ours(benchmark::State& state) {
    BenchLevel level({.dynamicBodies = 100});
    for (int i = 0; i < 400; ++i) Physics::Simulate(0.02f);
    for (auto _ : state) Physics::Simulate(0.02f);
    int awake = 0;
    for (Rigidbody* rb : level.bodies) awake += !rb->IsSleeping();
    for (Rigidbody* rb : level.characters) awake += !rb->IsSleeping();
    state.counters["awake"] = awake;
}
BENCHMARK(StepIdle_Ours)->Unit(benchmark::kMicrosecond);

static void StepIdle_Raw(benchmark::State& state) {
    BenchLevel level({.dynamicBodies = 100});
    for (int i = 0; i < 400; ++i) Physics::Simulate(0.02f);
    for (auto _ : state) Raw().stepSimulation(0.02f, 0);
}
BENCHMARK(StepIdle_Raw)->Unit(benchmark::kMicrosecond);
