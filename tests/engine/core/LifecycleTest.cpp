/*
 * Checks the order of lifecycle callbacks, references across destroy and instantiate, and waits
 * under a stopped time scale. Probe appends a line to the shared calls list from each of its
 * callbacks, and a test clears that list, acts, and compares what was added. Waiter instead counts
 * how many of its timed routines got past their wait. The fixture owns an engine for each test,
 * and nothing advances until the test calls Frame with a step in seconds, so deferred work such as
 * a destroy shows up only after that call.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Shared by all probes, so the order between different objects would show too. SetUp empties it
// for each test.
std::vector<std::string> calls;

struct Probe : Behaviour {
    ENGINE_TYPE(Probe);
    // Make passes its name to the GameObject only, so probes keep "p" as their prefix unless a
    // test sets this field.
    std::string tagName = "p";
    Ref<GameObject> other;
    void Awake() override { calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { calls.push_back(tagName + ".OnEnable"); }
    void Start() override { calls.push_back(tagName + ".Start"); }
    void Update() override { calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tagName + ".OnDestroy"); }
};
void Probe::Describe(TypeInfo<Probe>& t) {
    t.base<Behaviour>().field("tagName", &Probe::tagName).field("other", &Probe::other);
}

struct Waiter : Behaviour {
    ENGINE_TYPE(Waiter);
    int scaled = 0, real = 0;
    // The counter moves only after the wait, so 0 means still waiting and 1 means resumed.
    Routine Scaled() {
        co_await Wait(0.5f);
        ++scaled;
    }
    Routine Real() {
        co_await WaitRealtime(0.5f);
        ++real;
    }
};
void Waiter::Describe(TypeInfo<Waiter>&) {}

struct CoreFixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        calls.clear();
        engine.StartRun(1);
    }
    Probe* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        Probe* p = go->AddComponent<Probe>();
        return p;
    }
};
}  // namespace

TEST_F(CoreFixture, LifecycleOrderOverFramesAndDestroy) {
    GameObject* go = GameObject::Create("a");
    calls.clear();
    auto* p = go->AddComponent<Probe>();
    (void)p;
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
    calls.clear();
    // The object still gets a full Update and LateUpdate in the next frame and only then OnDisable
    // followed by OnDestroy. Start does not appear again, because it already ran in the first
    // frame.
    Object::Destroy(go);
    EXPECT_TRUE(calls.empty());  // deferred to the end of the frame
    engine.Frame(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(CoreFixture, RefReadsNullAfterDestroyAndInstantiateRemaps) {
    Probe* root = Make("root");
    Probe* child = Make("child", root->transform());
    root->other = Ref<GameObject>(child->gameObject());
    GameObject* copy = Object::Instantiate(root->gameObject());
    auto* copyProbe = copy->GetComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    // The original points at its own child, and the copy must point at the copied child rather
    // than the original one. That is also why the copy's reference still holds at the end, after
    // the original tree is gone.
    EXPECT_EQ(copyProbe->other.get(), copy->transform()->GetChild(0)->gameObject());
    Ref<Probe> ref(child);
    // Only the root is destroyed; the reference to the child's probe reads null afterwards because
    // the child goes with its parent.
    Object::Destroy(root->gameObject());
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(copyProbe->other);
}

TEST_F(CoreFixture, TimeScaleZeroFreezesScaledWaitsNotRealtime) {
    GameObject* go = GameObject::Create("w");
    auto* w = go->AddComponent<Waiter>();
    w->StartRoutine(w->Scaled());
    w->StartRoutine(w->Real());
    Time::timeScale = 0;
    // 60 frames are 1 s of real time, twice the wait, so the realtime routine has finished while
    // the scaled one has not moved.
    for (int i = 0; i < 60; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(w->scaled, 0);
    EXPECT_EQ(w->real, 1);
    Time::timeScale = 1;
    // 40 frames are about 0.67 s, which leaves a margin over the 0.5 s wait, as steps of 1/60 s do
    // not add up exactly in floating point.
    for (int i = 0; i < 40; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(w->scaled, 1);
}
