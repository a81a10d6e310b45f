#pragma once
// A fresh engine per test with helpers that build small scenes of colliders and bodies.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Frames.h"

namespace physics_test {

using namespace engine;

struct PhysicsFixture : ::testing::Test {
    // A member, so a new engine is built for each test and torn down with it.
    Engine engine;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        engine.StartRun(1);
    }

    static GameObject* Object(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        return go;
    }
    static BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                            int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    static SphereCollider* Ball(const std::string& name, const Vector3& position, float radius,
                                int layer = 0) {
        auto* ball = Object(name, position, layer)->AddComponent<SphereCollider>();
        ball->radius = radius;
        return ball;
    }
    static Rigidbody* Body(Collider* c, float mass = 1.0f) {
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // The main camera, the point full detail is measured from (engine/core/DetailFocus.h).
    static GameObject* MainCamera(const Vector3& at) {
        GameObject* eye = Object("Eye", at);
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
        return eye;
    }
    // A 40 m square floor whose top is at y = 0.
    static BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // Runs frames of exactly one fixed step each.
    void Steps(int n) { support::RunFrames(engine, n, Time::fixedDeltaTime); }
};

}  // namespace physics_test
