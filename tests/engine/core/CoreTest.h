#pragma once
// What the engine/core tests share: a journal of hook calls, a behaviour that writes to it, and
// a fixture that owns a fresh run. Frames default to 1/64 s so that game times add up exactly
// in binary and a wait's resume frame can be stated without rounding slack.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/Frames.h"

namespace coretest {

inline constexpr float kFrame = 1.0f / 64.0f;

// Every hook a Recorder sees lands here as "objectName.Hook", in call order.
inline std::vector<std::string> journal;

struct Recorder : engine::Behaviour {
    ENGINE_TYPE(Recorder);
    bool logFrames = true;  // Update and LateUpdate too
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logFrames) Note("Update");
    }
    void LateUpdate() override {
        if (logFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) const { journal.push_back(gameObject()->name + "." + hook); }
};
inline void Recorder::Describe(engine::TypeInfo<Recorder>& t) {
    t.base<engine::Behaviour>().field("logFrames", &Recorder::logFrames);
}

using Journal = std::vector<std::string>;

// Names a parameterised test after its case's `name`.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

class EngineTest : public ::testing::Test {
protected:
    engine::Engine engine;

    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        engine::LogSink::Get().Clear();
        journal.clear();
        engine.StartRun(7);
    }

    void Frames(int count, float dt = kFrame) { support::RunFrames(engine, count, dt); }

    // An object carrying a Recorder; it wakes at once unless it is being built.
    static Recorder* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->AddComponent<Recorder>();
    }

    // The journal since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    static bool Logged(std::string_view text) { return engine::LogSink::Get().Contains(text); }
};

}  // namespace coretest
