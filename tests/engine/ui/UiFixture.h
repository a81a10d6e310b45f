#pragma once
// An engine for UI tests, and a component whose operations note every call, so a test sees
// which bindings fired, in which order and with which argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTypes.h"

namespace uitest {

inline std::vector<std::string> calls;

struct Recorder : engine::Behaviour {
    ENGINE_TYPE(Recorder);
    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Level(float v) { calls.push_back("Level " + engine::ToString(engine::Value(v))); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Flag(bool b) { calls.push_back(b ? "Flag on" : "Flag off"); }
};

inline void Recorder::Describe(engine::TypeInfo<Recorder>& t) {
    t.base<engine::Behaviour>()
        .op("Ping", &Recorder::Ping)
        .op("Count", &Recorder::Count)
        .op("Level", &Recorder::Level)
        .op("Say", &Recorder::Say)
        .op("Flag", &Recorder::Flag);
}

struct UiFixture : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* target = nullptr;

    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        engine::LogSink::Get().Clear();
        engine.StartRun(1);
        engine::RegisterUiTypes();
        engine::TypeOf<Recorder>();
        target = engine::GameObject::Create("Target");
        target->AddComponent<Recorder>();
        calls.clear();
    }

    // A binding to `Recorder.<op>` on the target, with a fixed argument unless none is given.
    engine::Binding Bind(const std::string& op, engine::Value arg = {}) const {
        return engine::Binding{engine::Ref<engine::GameObject>(target), "Recorder." + op, arg};
    }

    template <typename T>
    T* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->AddComponent<T>();
    }
};

}  // namespace uitest
