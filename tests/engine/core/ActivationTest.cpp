// Lifecycle order as game code relies on it: Awake and OnEnable when an object first becomes
// active, Start once before the first Update, OnEnable/OnDisable on every activation change of
// the object or a parent and on `enabled` changes.
#include <functional>

#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// Take() returns the calls journalled since the last Take() and empties the journal, so an
// expectation lists just the calls made since the one before it.
class Activation : public EngineTest {};

TEST_F(Activation, FirstActivationThenStartOnceBeforeTheFirstUpdate) {
    Make("a");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(Activation, ReactivationDoesNotRepeatAwakeOrStart) {
    Recorder* a = Make("a");
    Frames(1);
    a->gameObject()->SetActive(false);
    // The object has already woken and started, so coming back adds OnEnable and then plain frame
    // calls.
    a->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                               "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// Objects that are inactive when their scene is built stay asleep until they are first shown.
TEST_F(Activation, AwakeWaitsForFirstActivationOfAnObjectInactiveAtLoad) {
    Recorder* hidden = nullptr;
    Recorder* child = nullptr;
    engine.RegisterScene("Level", 0, [&](Scene&) {
        hidden = Make("hidden");
        // While a scene is being built, hooks are held back, so the object can be switched off
        // before its Awake. Outside a build, Make would have run Awake and OnEnable at once.
        hidden->gameObject()->SetActive(false);
        // The child is active itself but sits under an inactive parent, so it sleeps as well.
        child = Make("child", hidden->transform());
        return true;
    });
    ASSERT_TRUE(engine.StartScene("Level"));
    Frames(3);
    EXPECT_EQ(Take(), Journal{});
    // The hooks run inside this call, parent before child, each object taking Awake and OnEnable
    // together. Start is left to the next frame, where both Starts precede the first Update and
    // both Updates precede the first LateUpdate.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Take(),
              (Journal{"hidden.Awake", "hidden.OnEnable", "child.Awake", "child.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"hidden.Start", "child.Start", "hidden.Update", "child.Update",
                               "hidden.LateUpdate", "child.LateUpdate"}));
}

TEST_F(Activation, DisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
    Recorder* a = nullptr;
    {
        // The scope holds back the hooks so that the behaviour is disabled before it first wakes.
        // Without it OnEnable would already be in the journal.
        Engine::BuildScope scope(engine);
        a = Make("a");
        a->SetEnabled(false);
    }
    // Awake depends on the object being active, and not on the behaviour being enabled, so it runs
    // here alone.
    engine.Activate(a->gameObject());
    EXPECT_EQ(Take(), Journal{"a.Awake"});
    Frames(3);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_FALSE(a->isActiveAndEnabled());
    a->SetEnabled(true);
    EXPECT_EQ(Take(), Journal{"a.OnEnable"});
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Activation, SwitchedOffBeforeTheFirstFrameStartsWhenBackOn) {
    Recorder* a = Make("a");
    // The frame that follows finds the behaviour off and skips it. Its Start is still owed and
    // comes in the first frame after it is back on.
    a->SetEnabled(false);
    Frames(1);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                               "a.Update", "a.LateUpdate"}));
}

// A live parent P with child C, both past their first frame; each case changes one switch.
struct World {
    Recorder* p;
    Recorder* c;
    // The capital gives the object and the small letter its behaviour, so a case can switch
    // activity on one and enabled on the other.
    GameObject* P() const { return p->gameObject(); }
    GameObject* C() const { return c->gameObject(); }
};

struct SwitchCase {
    const char* name;
    std::function<void(World&)> act;
    // The journal as act leaves it. A case that clears it midway expects the calls of its last
    // step alone.
    Journal want;
};

class ActivationSwitch : public EngineTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ActivationSwitch, CallsExactlyTheseHooks) {
    World w{Make("p"), nullptr};
    // Made second because it needs the parent's transform, and after the parent so that hooks
    // reach p first.
    w.c = Make("c", w.p->transform());
    for (Recorder* r : {w.p, w.c}) r->logFrames = false;
    Frames(1);
    // Drops what setup journalled, so the case starts from an empty journal.
    Take();
    GetParam().act(w);
    EXPECT_EQ(Take(), GetParam().want);
}

const SwitchCase kSwitchCases[] = {
    {"ParentOff", [](World& w) { w.P()->SetActive(false); }, {"p.OnDisable", "c.OnDisable"}},
    {"ParentBackOn",
     [](World& w) {
         w.P()->SetActive(false);
         journal.clear();
         w.P()->SetActive(true);
     },
     {"p.OnEnable", "c.OnEnable"}},
    {"ChildOffStaysOffThroughParent",
     [](World& w) {
         // With the child already off, switching the parent finds nothing to call on it in either
         // direction, so c appears once.
         w.C()->SetActive(false);
         w.P()->SetActive(false);
         w.P()->SetActive(true);
     },
     {"c.OnDisable", "p.OnDisable", "p.OnEnable"}},
    {"ChildOnUnderInactiveParentIsSilent",
     [](World& w) {
         w.C()->SetActive(false);
         w.P()->SetActive(false);
         journal.clear();
         // The child becomes active in itself, but nothing changes in the hierarchy while its
         // parent is off, and hooks follow the hierarchy.
         w.C()->SetActive(true);
     },
     {}},
    {"SameValueIsSilent",
     [](World& w) {
         w.P()->SetActive(true);
         // Setting a value that already holds is not a change, so neither switch calls a hook.
         w.p->SetEnabled(true);
     },
     {}},
    {"BehaviourOff", [](World& w) { w.p->SetEnabled(false); }, {"p.OnDisable"}},
    {"BehaviourBackOn",
     [](World& w) {
         w.p->SetEnabled(false);
         w.p->SetEnabled(true);
     },
     {"p.OnDisable", "p.OnEnable"}},
    {"BehaviourSwitchOnInactiveObjectIsSilent",
     [](World& w) {
         w.P()->SetActive(false);
         journal.clear();
         // Neither flip is heard on an inactive object, because the behaviour was not running
         // before and is not running after.
         w.p->SetEnabled(false);
         w.p->SetEnabled(true);
     },
     {}},
    {"DisabledBehaviourStaysOffThroughParent",
     [](World& w) {
         w.c->SetEnabled(false);
         w.P()->SetActive(false);
         w.P()->SetActive(true);
     },
     {"c.OnDisable", "p.OnDisable", "p.OnEnable"}},
    {"MovedUnderInactiveParent",
     [](World& w) {
         GameObject* hidden = GameObject::Create("hidden");
         hidden->SetActive(false);
         // The new parent has no recorder and so adds nothing to the journal. Moving under it
         // makes the child inactive, just as switching off its own parent would.
         w.C()->transform()->SetParent(hidden->transform());
     },
     {"c.OnDisable"}},
    {"MovedOutOfInactiveParent",
     [](World& w) {
         w.P()->SetActive(false);
         journal.clear();
         // Becoming a root frees the child of the inactive parent. It has woken before, so it gets
         // OnEnable without another Awake.
         w.C()->transform()->SetParent(nullptr);
     },
     {"c.OnEnable"}},
};

INSTANTIATE_TEST_SUITE_P(Core, ActivationSwitch, ::testing::ValuesIn(kSwitchCases), CaseName());

}  // namespace
