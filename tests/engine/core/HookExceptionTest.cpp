// An exception escaping any hook is logged with the type, hook and object, and the object's
// later hooks and every other object's frame go on.
#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

struct Thrower : Recorder {
    ENGINE_TYPE(Thrower);
    // Static, because Awake runs inside AddComponent, before a field could be set.
    static inline std::string hook;
    static inline bool foreign = false;  // throw something that is not a std::exception
    static inline bool thrown = false;   // once is enough, per-frame hooks included
    void Awake() override { Note("Awake"), Maybe("Awake"); }
    void OnEnable() override { Note("OnEnable"), Maybe("OnEnable"); }
    void Start() override { Note("Start"), Maybe("Start"); }
    void FixedUpdate() override { Maybe("FixedUpdate"); }
    void Update() override { Maybe("Update"); }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"), Maybe("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"), Maybe("OnDestroy"); }
    void Maybe(const std::string& h) const {
        if (h != hook || thrown) return;
        thrown = true;
        if (foreign) throw 42;
        throw std::runtime_error("thrown in " + h);
    }
};
void Thrower::Describe(TypeInfo<Thrower>& t) {
    t.base<Recorder>();
}

struct ThrowCase {
    const char* name;
    const char* hook;
    bool foreign;
};

class HookException : public EngineTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(HookException, IsLoggedAndTheFrameGoesOn) {
    const ThrowCase& c = GetParam();
    Thrower::hook = c.hook;
    Thrower::foreign = c.foreign;
    Thrower::thrown = false;
    GameObject::Create("t")->AddComponent<Thrower>();
    Make("w")->logFrames = false;
    Frames(3);  // the first fixed step falls in frame 2
    Object::Destroy(GameObject::Find("t"));
    Frames(1);
    std::string line =
        c.foreign ? std::string("Unknown exception in Thrower.") + c.hook + " on 't'"
                  : std::string("Exception in Thrower.") + c.hook + " on 't': thrown in " + c.hook;
    EXPECT_EQ(LogSink::Get().Count(line), 1) << line;
    EXPECT_EQ(Take(), (Journal{"t.Awake", "t.OnEnable", "w.Awake", "w.OnEnable", "t.Start",
                               "w.Start", "t.OnDisable", "t.OnDestroy"}));
    EXPECT_NE(GameObject::Find("w"), nullptr);
}

const ThrowCase kThrowCases[] = {
    {"Awake", "Awake", false},
    {"OnEnable", "OnEnable", false},
    {"Start", "Start", false},
    {"FixedUpdate", "FixedUpdate", false},
    {"Update", "Update", false},
    {"LateUpdate", "LateUpdate", false},
    {"OnDisable", "OnDisable", false},
    {"OnDestroy", "OnDestroy", false},
    {"UpdateThrowingANonStandardValue", "Update", true},
};
INSTANTIATE_TEST_SUITE_P(Core, HookException, ::testing::ValuesIn(kThrowCases), CaseName());

}  // namespace
