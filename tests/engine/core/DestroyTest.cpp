// Destroy is deferred to the end of the frame (or a delay in game time), calls OnDisable then
// OnDestroy, takes children along, and leaves every Ref to the dead objects reading null.
#include "engine/core/Scene.h"
#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// Asks for its own object's destruction in the middle of the Update pass, so a test can see which
// hooks still run between the request and the end of the frame.
struct SelfDestruct : Behaviour {
    ENGINE_TYPE(SelfDestruct);
    void Update() override { Destroy(gameObject()); }
};
void SelfDestruct::Describe(TypeInfo<SelfDestruct>&) {}

// Takes another object down with it, the way effects and pick-ups clean up after themselves.
struct Companion : Behaviour {
    ENGINE_TYPE(Companion);
    // Described in Describe below. It is tested before use because the other object may have died
    // first, in which case the Ref reads null and no request is made.
    Ref<GameObject> other;
    void OnDisable() override {
        if (other) Destroy(other.get());
    }
};
void Companion::Describe(TypeInfo<Companion>& t) {
    t.base<Behaviour>().field("other", &Companion::other);
}

// Kills its victim in the middle of the Update pass. Once the victim is gone the Ref reads null,
// so later frames do nothing.
struct Executioner : Behaviour {
    ENGINE_TYPE(Executioner);
    Ref<GameObject> victim;
    void Update() override {
        if (victim) DestroyImmediate(victim.get());
    }
};
void Executioner::Describe(TypeInfo<Executioner>&) {}

// Destroys itself, or its own object, at once from inside its own routine.
struct Vanisher : Behaviour {
    ENGINE_TYPE(Vanisher);
    // The first wait puts the destruction in a later resume by the engine, so the owner dies while
    // its own routine is executing. wholeObject picks between the object and just this component.
    Routine Vanish(bool wholeObject) {
        co_await NextFrame();
        if (wholeObject)
            DestroyImmediate(gameObject());
        else
            DestroyImmediate(this);
        // Suspends once more after the owner is gone. Without this wait the coroutine would simply
        // run to its end, and the case of a routine left pending by a dead owner would go
        // untested.
        co_await NextFrame();
    }
};
void Vanisher::Describe(TypeInfo<Vanisher>&) {}

// Tries to keep going after its end.
struct LastWords : Behaviour {
    ENGINE_TYPE(LastWords);
    // Static so that the count can still be read after the behaviour has been destroyed.
    static inline int spoken = 0;
    Routine Speak() {
        while (true) {
            co_await NextFrame();
            ++spoken;
        }
    }
    void Say() { ++spoken; }
    // Starts both kinds of deferred work at the last possible moment. If either survived the
    // behaviour, spoken would rise: the routine adds one per frame, the repeating call one every
    // 0.1 s.
    void OnDestroy() override {
        StartRoutine(Speak());
        InvokeRepeating("Say", 0.1f, 0.1f);
    }
};
void LastWords::Describe(TypeInfo<LastWords>& t) {
    // The op carries the same string that OnDestroy passes to InvokeRepeating, so the two must be
    // renamed together.
    t.base<Behaviour>().op("Say", &LastWords::Say);
}

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, WaitsForTheEndOfTheFrame) {
    Recorder* a = Make("a");
    a->gameObject()->AddComponent<SelfDestruct>();
    Ref<GameObject> ref(a->gameObject());
    // Drops the Awake and OnEnable entries written while the object was made, leaving the frame's
    // own hooks to compare.
    Take();
    Frames(1);
    // The request is made during Update, yet a.LateUpdate still appears before a.OnDisable.
    EXPECT_EQ(Take(),
              (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(DestroyTest, ObjectStaysReadableUntilTheFrameEnds) {
    Recorder* a = Make("a");
    Ref<Recorder> ref(a);
    Object::Destroy(a->gameObject());
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("a"), a->gameObject());
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, TakesChildrenAlongAndDetachesFromParent) {
    Recorder* root = Make("root");
    Recorder* p = Make("p", root->transform());
    Recorder* c = Make("c", p->transform());
    for (Recorder* r : {root, p, c}) r->logFrames = false;
    // Runs one frame so that the three Start calls land in the journal now and are thrown away by
    // Take, instead of mixing with the destruction hooks.
    Frames(1);
    Take();
    Ref<GameObject> child(c->gameObject());
    Ref<Recorder> childRecorder(c);
    Object::Destroy(p->gameObject());
    Frames(1);
    // The whole subtree is disabled first, parent before child, and OnDestroy follows in the same
    // order. A parent's OnDestroy therefore runs after its children's OnDisable.
    EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_TRUE(Ref<Recorder>(root));
}

struct SleepCase {
    const char* name;
    // True adds the Recorder to an active object and hides it afterwards; false hides the object
    // first, so that Awake does not run.
    bool wokenFirst;
    Journal want;
};

class DestroyAsleep : public EngineTest, public ::testing::WithParamInterface<SleepCase> {};

// OnDisable only follows an OnEnable, and OnDestroy only follows an Awake.
TEST_P(DestroyAsleep, CallsOnlyTheHooksThatPair) {
    GameObject* go = GameObject::Create("a");
    if (!GetParam().wokenFirst) go->SetActive(false);
    go->AddComponent<Recorder>();
    // Hiding a woken object calls OnDisable here. Take then discards that entry, which is why the
    // HiddenAfterWaking case expects a.OnDestroy alone.
    if (GetParam().wokenFirst) go->SetActive(false);
    Take();
    Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(Take(), GetParam().want);
}

const SleepCase kSleepCases[] = {
    {"NeverActive", false, {}},
    {"HiddenAfterWaking", true, {"a.OnDestroy"}},
};
INSTANTIATE_TEST_SUITE_P(Core, DestroyAsleep, ::testing::ValuesIn(kSleepCases), CaseName());

TEST_F(DestroyTest, OfAComponentLeavesItsObject) {
    Recorder* a = Make("a");
    a->logFrames = false;
    Take();
    Object::Destroy(a);
    Object::Destroy(a);  // a second request changes nothing
    Frames(1);
    // Start still runs, because the component was queued before its first frame and stays alive
    // until that frame ends. Each closing hook appears once despite the two requests.
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.OnDisable", "a.OnDestroy"}));
    GameObject* go = GameObject::Find("a");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(DestroyTest, OfATransformIsRefusedWithALogLine) {
    GameObject* go = GameObject::Create("a");
    Object::Destroy(go->transform());
    Frames(1);
    EXPECT_TRUE(Logged("Can't destroy Transform component of 'a'"));
    EXPECT_EQ(go->transform()->gameObject(), go);
}

TEST_F(DestroyTest, WithDelayCountsGameTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Object::Destroy(ref.get(), 0.25f);
    // At 1/64 s a frame, 0.25 s is 16 frames. After 15 frames 0.234375 s have passed, so the
    // object must still be there; the single frame after the pause completes the delay.
    Frames(15);
    EXPECT_TRUE(ref);
    Time::timeScale = 0;
    Frames(64);
    EXPECT_TRUE(ref) << "a paused game must not run out the delay";
    Time::timeScale = 1;
    Frames(1);
    EXPECT_FALSE(ref);
}

// A destroy request whose object is gone before the end of the frame must be dropped; the
// queue must not touch the freed object.
TEST_F(DestroyTest, QueuedRequestForAnImmediatelyDestroyedObject) {
    GameObject* go = GameObject::Create("a");
    Object::Destroy(go);
    Object::DestroyImmediate(go);
    Frames(1);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(DestroyTest, ImmediateInsideUpdateLeavesEveryOtherUpdateToRun) {
    Recorder* a = Make("a");
    auto* executioner = GameObject::Create("executioner")->AddComponent<Executioner>();
    // b and c are made after the executioner, so their updates are still to come when a is removed
    // from the pass.
    Make("b");
    Make("c");
    // Gets the Start calls out of the way while victim is still null, so the next frame holds
    // updates and the destruction only.
    Frames(1);
    Take();
    executioner->victim = a->gameObject();
    Frames(1);
    // a has already updated when it is destroyed, so it has an Update entry but no LateUpdate.
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.OnDisable", "a.OnDestroy", "b.Update", "c.Update",
                               "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(DestroyTest, ImmediateReadsAsGoneAtOnce) {
    Recorder* a = Make("a");
    Ref<Recorder> ref(a);
    Object::DestroyImmediate(a->gameObject());
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    // No frame has run since the call, so the object must have left the scene's root list within
    // DestroyImmediate itself.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

class DestroyFromOwnRoutine : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyFromOwnRoutine, ImmediateEndsTheRoutineSafely) {
    GameObject* go = GameObject::Create("v");
    auto* v = go->AddComponent<Vanisher>();
    Ref<Vanisher> ref(v);
    v->StartRoutine(v->Vanish(GetParam()));
    // More frames than the routine needs to reach the destruction, so a routine still scheduled
    // for its dead owner would get a chance to resume.
    Frames(3);
    EXPECT_FALSE(ref);
    // With true the object is gone; with false it must remain, having lost just the Vanisher.
    EXPECT_EQ(GameObject::Find("v") == nullptr, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Core, DestroyFromOwnRoutine, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Object" : "Behaviour"; });

class DestroyLastWords : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyLastWords, RoutinesAndCallsStartedInOnDestroyGoWithTheBehaviour) {
    auto* w = GameObject::Create("w")->AddComponent<LastWords>();
    // The counter is shared by both parameter values, so it is cleared before each run.
    LastWords::spoken = 0;
    if (GetParam())
        Object::Destroy(w->gameObject());
    else
        Object::Destroy(w);
    // 30 frames are about 0.47 s, enough for four repeats of Say at 0.1 s and for many resumes of
    // Speak, had they survived.
    Frames(30);
    EXPECT_EQ(LastWords::spoken, 0);
    EXPECT_EQ(engine.scaledTimers().size(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Core, DestroyLastWords, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Object" : "Behaviour"; });

// Unloading A disables the owner, whose OnDisable may queue a destroy request for an effect that
// is going away with the same scene. The queue must cope with that target being freed by the
// unload.
TEST_F(DestroyTest, QueuedRequestFromAnUnloadingScene) {
    engine.RegisterScene("A", 0, [](Scene&) {
        auto* c = GameObject::Create("effect owner")->AddComponent<Companion>();
        c->other = GameObject::Create("effect");
        return true;
    });
    engine.RegisterScene("B", 1, [](Scene&) { return true; });
    ASSERT_TRUE(engine.StartScene("A"));
    SceneManager::LoadScene("B");
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_EQ(GameObject::Find("effect"), nullptr);
}

}  // namespace
