/*
 * Builds a scene inside an engine run that lasts as long as the object. Floor, boxes, characters
 * and crates are placed in that order, and the random draws share one seed, so an added or dropped
 * draw shifts whatever is placed later.
 */
#include "bench/BenchLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace bench {

using namespace engine;

namespace {

GameObject* Place(const char* name, const Vector3& at, float yaw) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(Euler(0, yaw, 0));
    return go;
}

}  // namespace

float BenchLevel::Random01() {
    // Wraps modulo 2^32; the top 24 bits fit a float exactly, so the result stays below 1.
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
}

Vector3 BenchLevel::RandomPoint(float margin) {
    float half = 50.0f - margin;
    return Vector3(-half + 2 * half * Random01(), 0, -half + 2 * half * Random01());
}

BenchLevel::BenchLevel(const Options& options) : engine(std::make_unique<Engine>()) {
    LogSink::Get().SetEcho(false);
    engine->StartRun(1);
    Place("Floor", {0, -0.5f, 0}, 0)->AddComponent<BoxCollider>()->size = {100, 1, 100};
    for (int i = 0; i < options.boxes; ++i) {
        Vector3 size(0.4f + 1.2f * Random01(), 0.5f + 2.5f * Random01(), 0.4f + 1.2f * Random01());
        // Redrawn until both coordinates are over 2.7 m from a multiple of 10: 12 is rejected, 14
        // kept. A 1.6 m box turned 45 degrees reaches 1.13 m from its centre, which leaves 1.57 m
        // clear.
        Vector3 at = RandomPoint(1);
        // Streets 3 m wide every 10 m each way stay clear, so that every block can be reached.
        auto offStreet = [](float v) { return std::fabs(v - 10 * std::round(v / 10)) > 2.7f; };
        while (!offStreet(at.x) || !offStreet(at.z)) at = RandomPoint(1);
        // Half the height rests the box on the floor's top, y = 0.
        at.y = size.y * 0.5f;
        Place("Box", at, 360 * Random01())->AddComponent<BoxCollider>()->size = size;
    }
    for (int i = 0; i < options.characters; ++i) {
        // 0.9 is half the capsule's 1.8 m height.
        GameObject* go = Place("Character", RandomPoint() + Vector3(0, 0.9f, 0), 0);
        go->SetLayer(13);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        characters.push_back(rb);
    }
    for (int i = 0; i < options.dynamicBodies; ++i) {
        GameObject* go = Place("Crate", RandomPoint() + Vector3(0, 3 + 3 * Random01(), 0), 0);
        go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    Physics::SyncTransforms();
}

BenchLevel::~BenchLevel() {
    // Runs before the engine member is destroyed.
    engine->EndRun();
}

}  // namespace bench
