// Delayed calls: by operation name or member pointer, in game seconds; each request is its own
// call; cancelled by name or all at once; gone with their object or its scene.
#include "engine/core/Scene.h"
#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// Its methods can be scheduled through the operation names given in Describe or through member
// pointers. Each call is counted twice, on the instance and on the type.
struct Caller : Behaviour {
    ENGINE_TYPE(Caller);
    // Counted on the type too, so a test can count calls after the object is gone.
    static inline int firedAnywhere = 0, otherAnywhere = 0;
    int fired = 0, other = 0;
    // At 0 it never matches, because fired is already 1 or more when Tick compares the two.
    int stopAfter = 0;         // Tick cancels its own repetition once it has fired this often
    std::vector<int> firedAt;  // frame numbers
    void Fire() {
        ++firedAnywhere;
        ++fired;
        firedAt.push_back(Time::frameCount);
    }
    void Other() {
        ++otherAnywhere;
        ++other;
    }
    // The call is counted before the comparison, so with stopAfter at 3 the third call still
    // counts and then cancels the ones after it.
    void Tick() {
        Fire();
        if (fired == stopAfter) CancelInvoke("Tick");
    }
    void Explode() { throw std::runtime_error("boom"); }
};
// These strings are the names that Invoke, InvokeRepeating, CancelInvoke and IsInvoking work with.
// A method missing here could not be scheduled by name and would end up like "Nope" in
// AnUnknownOperationIsLogged.
void Caller::Describe(TypeInfo<Caller>& t) {
    t.base<Behaviour>()
        .op("Fire", &Caller::Fire)
        .op("Other", &Caller::Other)
        .op("Tick", &Caller::Tick)
        .op("Explode", &Caller::Explode);
}

class InvokeTest : public EngineTest {
protected:
    Caller* caller = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        // The type's counters outlive each test's engine and objects, so without this reset a test
        // would start from the counts of the one before.
        Caller::firedAnywhere = Caller::otherAnywhere = 0;
        caller = GameObject::Create("caller")->AddComponent<Caller>();
    }
};

// A frame is 1/64 s, so 0.25 s falls due in frame 16 and 0.5 s in frame 32. After 40 frames both
// one-shot calls are used up and nothing is pending.
TEST_F(InvokeTest, ByNameAndByMemberFireOnceWhenDue) {
    caller->Invoke("Fire", 0.25f);
    caller->Invoke(&Caller::Fire, 0.5f);
    Frames(40);
    EXPECT_EQ(caller->firedAt, (std::vector<int>{16, 32}));
    EXPECT_FALSE(caller->IsInvoking());
}

// Scheduled from Update with no delay, a call runs in the next frame, not later in this one.
struct Deferrer : Caller {
    ENGINE_TYPE(Deferrer);
    void Update() override {
        // The frame check makes this a single request. Without it every Update would schedule
        // another call and firedAt would hold more than frame 2.
        if (Time::frameCount == 1) Invoke("Fire", 0);
    }
};
void Deferrer::Describe(TypeInfo<Deferrer>& t) {
    t.base<Caller>();
}

TEST_F(InvokeTest, ZeroDelayFromUpdateRunsInTheNextFrame) {
    auto* d = GameObject::Create("deferrer")->AddComponent<Deferrer>();
    Frames(3);
    EXPECT_EQ(d->firedAt, std::vector<int>{2});
}

// Two equal requests are not merged into one, nor does the second replace the first; both are due
// in frame 16, within the 20 frames run.
TEST_F(InvokeTest, SchedulingTwiceMakesTwoCalls) {
    caller->Invoke("Fire", 0.25f);
    caller->Invoke("Fire", 0.25f);
    Frames(20);
    EXPECT_EQ(caller->fired, 2);
}

TEST_F(InvokeTest, StandsStillWhileTheGameIsPaused) {
    caller->Invoke("Fire", 0.25f);
    Time::timeScale = 0;
    // These 64 frames are one real second, four times the delay, yet the call must stay pending.
    // Once the scale is back at 1 it needs the full 16 frames, so none of the paused time was
    // counted.
    Frames(64);
    EXPECT_EQ(caller->fired, 0);
    EXPECT_TRUE(caller->IsInvoking("Fire"));
    Time::timeScale = 1;
    Frames(16);
    EXPECT_EQ(caller->fired, 1);
}

// Each row cancels in its own way, then gives the number of Fire and Other calls that still happen
// and what IsInvoking reports straight after the cancel.
struct CancelCase {
    const char* name;
    std::function<void(Caller&)> cancel;
    int fired, other;
    bool stillFire, stillOther;  // IsInvoking before anything is due
};

class InvokeCancel : public InvokeTest, public ::testing::WithParamInterface<CancelCase> {};

// Two Fire calls, one by name and one by member pointer, and one Other call are pending when the
// cancel runs. Fire can therefore end at 2 or 0 and Other at 1 or 0, and 40 frames take in the
// latest call, due in frame 32.
TEST_P(InvokeCancel, DropsExactlyTheCancelledCalls) {
    const CancelCase& c = GetParam();
    caller->Invoke("Fire", 0.25f);
    caller->Invoke(&Caller::Fire, 0.5f);
    caller->Invoke("Other", 0.25f);
    c.cancel(*caller);
    // These three checks must come before any frame runs. In the ObjectDestroyed case the destroy
    // is deferred, so the caller can still be asked here and still reports its calls as pending.
    EXPECT_EQ(caller->IsInvoking("Fire"), c.stillFire);
    EXPECT_EQ(caller->IsInvoking("Other"), c.stillOther);
    EXPECT_EQ(caller->IsInvoking(), c.stillFire || c.stillOther);
    Frames(40);
    // The totals are read from the type because the ObjectDestroyed case leaves no caller to ask
    // once the frames have run.
    EXPECT_EQ(Caller::firedAnywhere, c.fired);
    EXPECT_EQ(Caller::otherAnywhere, c.other);
}

// ByName expects 0 Fire calls, so cancelling by name also takes the call scheduled through the
// member pointer. ByMember shows the reverse, removing an Other call that was scheduled by name.
const CancelCase kCancelCases[] = {
    {"Nothing", [](Caller&) {}, 2, 1, true, true},
    {"ByName", [](Caller& c) { c.CancelInvoke("Fire"); }, 0, 1, false, true},
    {"ByMember", [](Caller& c) { c.CancelInvoke(&Caller::Other); }, 2, 0, true, false},
    {"All", [](Caller& c) { c.CancelInvoke(); }, 0, 0, false, false},
    {"UnknownName", [](Caller& c) { c.CancelInvoke("Nope"); }, 2, 1, true, true},
    {"ObjectDestroyed", [](Caller& c) { Object::Destroy(c.gameObject()); }, 0, 0, true, true},
};
INSTANTIATE_TEST_SUITE_P(Core, InvokeCancel, ::testing::ValuesIn(kCancelCases), CaseName());

TEST_F(InvokeTest, RepeatingKeepsToItsScheduleBetweenFrames) {
    // 0.375 s is 24 frames; a rate of 1.5 frames must fire on 2 frames out of 3, not every
    // other frame.
    caller->InvokeRepeating("Fire", 0.375f, 1.5f * kFrame);
    // The first call comes in frame 24 and 30 further frames hold 30 / 1.5 = 20 repeats, 21 calls
    // in all. Due times of 24, 25.5, 27, 28.5 and 30 fire in frames 24, 26, 27, 29 and 30.
    // Counting each repeat from the frame that ran the last one would stretch the gap to 2 frames
    // and give only 16.
    Frames(24 + 30);
    EXPECT_EQ(caller->fired, 21);
    EXPECT_EQ(caller->firedAt.front(), 24);
    EXPECT_TRUE(caller->IsInvoking("Fire"));
    caller->CancelInvoke("Fire");
    Frames(10);
    EXPECT_EQ(caller->fired, 21);
}

// 200 frames are a little over 3 s, room for about a dozen repeats at 0.25 s, so a count of 3 can
// only come from the cancel made inside Tick.
TEST_F(InvokeTest, RepeatingCancelledFromInsideItsOwnCallStops) {
    caller->stopAfter = 3;
    caller->InvokeRepeating("Tick", 0, 0.25f);
    Frames(200);
    EXPECT_EQ(caller->fired, 3);
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(InvokeTest, GoesWithItsScene) {
    engine.RegisterScene("A", 0, [](Scene&) {
        // The delay reaches to frame 16, so the call is still pending when scene B is requested.
        // The fixture's own caller has nothing scheduled, which leaves firedAnywhere to this
        // object alone.
        GameObject::Create("scene caller")->AddComponent<Caller>()->Invoke("Fire", 0.25f);
        return true;
    });
    engine.RegisterScene("B", 1, [](Scene&) { return true; });
    ASSERT_TRUE(engine.StartScene("A"));
    ASSERT_TRUE(GameObject::Find("scene caller")->GetComponent<Caller>()->IsInvoking("Fire"));
    SceneManager::LoadScene("B");
    Frames(40);
    EXPECT_EQ(GameObject::Find("scene caller"), nullptr);
    EXPECT_EQ(Caller::firedAnywhere, 0);
}

// Both ways of scheduling refuse the name at once and log the same line, hence the count of 2, and
// neither leaves a pending call behind.
TEST_F(InvokeTest, AnUnknownOperationIsLogged) {
    caller->Invoke("Nope", 0.1f);
    caller->InvokeRepeating("Nope", 0.1f, 0.1f);
    EXPECT_FALSE(caller->IsInvoking());
    EXPECT_EQ(
        engine::LogSink::Get().Count("Trying to Invoke method: Caller.Nope couldn't be called."),
        2);
}

TEST_F(InvokeTest, AnExceptionInTheCallIsLoggedAndTheFrameGoesOn) {
    caller->Invoke("Explode", 0);
    // Scheduled after Explode and due in the same frame, this call shows that the exception does
    // not swallow the calls behind it.
    caller->Invoke("Fire", 0);
    Make("late");
    // Drops what creating the probe has already journaled, so the last check sees only the
    // callbacks of the frame in which the exception was thrown.
    Take();
    Frames(1);
    EXPECT_EQ(LogSink::Get().Count("Exception in Caller.Explode on 'caller': boom"), 1);
    EXPECT_EQ(caller->fired, 1);
    EXPECT_EQ(Take(), (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

}  // namespace
