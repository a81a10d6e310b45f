// Routines: when each awaitable resumes, awaiting other routines, the ways to stop them, and
// that a routine never outlives its behaviour or runs on an inactive object.
#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// Names the awaitables, so that one table can run them all through AwaitOnce.
enum class Await { NextFrame, Wait, WaitZero, WaitRealtime, WaitFixed, WaitUntil };

struct Runner : Behaviour {
    ENGINE_TYPE(Runner);
    Await pending = Await::NextFrame;
    bool startInUpdate = false;
    bool flag = false;
    // On the type, so a test can read them after the runner is destroyed.
    static inline int count = 0;
    static inline bool frameGone = false;
    std::vector<int> resumedAt;  // frame numbers

    // Starts the routine once and from inside a frame, so the frames in the table count from the
    // Update of frame 1 and not from the test body.
    void Update() override {
        if (!startInUpdate) return;
        startInUpdate = false;
        StartRoutine(AwaitOnce(pending));
    }

    Routine AwaitOnce(Await what) {
        switch (what) {
            case Await::NextFrame:
                co_await NextFrame();
                break;
            case Await::Wait:
                co_await Wait(0.25f);
                break;
            case Await::WaitZero:
                co_await Wait(0);
                break;
            case Await::WaitRealtime:
                co_await WaitRealtime(0.25f);
                break;
            case Await::WaitFixed:
                co_await WaitFixed();
                break;
            case Await::WaitUntil:
                co_await WaitUntil([this] { return flag; });
                break;
        }
        // Reached only when the wait is over, so an empty list means that the routine never
        // resumed.
        resumedAt.push_back(Time::frameCount);
    }

    // Counts once a frame until stopped; the guard tells when its frame is destroyed.
    Routine Count() {
        struct Guard {
            bool* gone;
            ~Guard() { *gone = true; }
        } guard{&frameGone};
        // The loop has no exit of its own, so the guard's destructor runs only when the suspended
        // routine is itself destroyed.
        while (true) {
            ++count;
            co_await NextFrame();
        }
    }

    // The name is taken by value because a routine's parameters live in its frame; a reference to
    // the caller's temporary string would dangle after the first wait.
    Routine CountTo(int last, std::string self) {
        while (true) {
            ++count;
            // The routine stops itself while it is running, so it carries on as far as the next
            // co_await and is not resumed from there.
            if (count == last) StopRoutine(self);
            co_await NextFrame();
        }
    }

    Routine WaitThenNote(float seconds, std::string note) {
        co_await Wait(seconds);
        journal.push_back(note);
    }

    // Waits for a routine that was started separately, whereas AwaitChild awaits a routine value
    // and so starts it as its own child.
    Routine AwaitHandle(RoutineHandle other) {
        co_await other;
        journal.push_back("after handle");
    }

    Routine AwaitChild() {
        journal.push_back("parent begins");
        co_await WaitThenNote(0.25f, "child ends");
        journal.push_back("parent ends");
    }

    Routine Throw() {
        // The wait moves the exception out of StartRoutine and into a frame, where the engine
        // resumes the routine.
        co_await NextFrame();
        throw std::runtime_error("kaboom");
    }
};
void Runner::Describe(TypeInfo<Runner>&) {}

class RoutineTest : public EngineTest {
protected:
    // The static counters still hold what the last runner left, so they are reset before a new one
    // is created.
    Runner* Spawn(const std::string& name = "runner", Transform* parent = nullptr) {
        Runner::count = 0;
        Runner::frameGone = false;
        return GameObject::Create(name, parent)->AddComponent<Runner>();
    }
};

struct AwaitCase {
    const char* name;
    Await what;
    float timeScale;
    // Frames count from 1, so 0 means that the condition never turns true.
    int flagBeforeFrame;       // WaitUntil's condition turns true before this frame
    std::vector<int> resumed;  // the frames it resumed in, started in the Update of frame 1
};

class RoutineAwait : public RoutineTest, public ::testing::WithParamInterface<AwaitCase> {};

// A wait of 0.25 s begun in frame 1 ends 16 frames later, in frame 17, and at half speed after 32,
// in frame 33. Running 40 frames covers the longest of these, so an empty list is a real "never".
// The flag is set before the frame runs, so a condition that turns true for frame 5 resumes in
// frame 5 itself.
TEST_P(RoutineAwait, ResumesInTheExpectedFrame) {
    const AwaitCase& c = GetParam();
    Runner* r = Spawn();
    r->pending = c.what;
    r->startInUpdate = true;
    Time::timeScale = c.timeScale;
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame == c.flagBeforeFrame) r->flag = true;
        Frames(1);
    }
    EXPECT_EQ(r->resumedAt, c.resumed);
}

// At 1/64 s a frame, 0.25 s is 16 frames; the first 0.02 s fixed step falls in frame 2.
const AwaitCase kAwaitCases[] = {
    {"NextFrameIsTheNextFrame", Await::NextFrame, 1, 0, {2}},
    {"WaitCountsGameTime", Await::Wait, 1, 0, {17}},
    {"WaitZeroIsTheNextFrame", Await::WaitZero, 1, 0, {2}},
    {"WaitSlowsWithTheTimeScale", Await::Wait, 0.5f, 0, {33}},
    {"WaitStandsStillWhilePaused", Await::Wait, 0, 0, {}},
    {"WaitRealtimeIgnoresTheTimeScale", Await::WaitRealtime, 0.5f, 0, {17}},
    {"WaitRealtimeRunsWhilePaused", Await::WaitRealtime, 0, 0, {17}},
    {"WaitFixedResumesAfterTheNextFixedStep", Await::WaitFixed, 1, 0, {2}},
    {"WaitFixedNeverResumesWhilePaused", Await::WaitFixed, 0, 0, {}},
    {"WaitUntilPollsAfterUpdate", Await::WaitUntil, 1, 5, {5}},
    {"WaitUntilAlreadyTrueDoesNotWait", Await::WaitUntil, 1, 1, {1}},
};
INSTANTIATE_TEST_SUITE_P(Core, RoutineAwait, ::testing::ValuesIn(kAwaitCases), CaseName());

// Started from the test body before frame 1, the wait ends in frame 16, not 17 as in the table
// above. The waiting routine continues in the same frame in which the child ends, right after it.
TEST_F(RoutineTest, AwaitingAStartedRoutineResumesWhenItEnds) {
    Runner* r = Spawn();
    RoutineHandle child = r->StartRoutine(r->WaitThenNote(0.25f, "child ends"));
    r->StartRoutine(r->AwaitHandle(child));
    Frames(15);
    EXPECT_EQ(Take(), Journal{});
    Frames(1);
    EXPECT_TRUE(child.done());
    EXPECT_EQ(Take(), (Journal{"child ends", "after handle"}));
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineGoesStraightOn) {
    Runner* r = Spawn();
    RoutineHandle child = r->StartRoutine(r->WaitThenNote(0, "child ends"));
    Frames(1);
    ASSERT_TRUE(child.done());
    Take();
    // No frame runs after this line, so the note can only be there if awaiting a finished routine
    // does not suspend at all.
    r->StartRoutine(r->AwaitHandle(child));
    EXPECT_EQ(Take(), Journal{"after handle"});
}

// A routine runs up to its first wait inside StartRoutine, so the parent's note is there before
// any frame. The child counts as a routine of its own, hence 2, and both are gone once the parent
// resumes and ends in frame 16.
TEST_F(RoutineTest, AwaitingARoutineValueRunsItAsAChild) {
    Runner* r = Spawn();
    r->StartRoutine(r->AwaitChild(), "Intro");
    EXPECT_EQ(Take(), Journal{"parent begins"});
    EXPECT_EQ(r->RoutineCount(), 2);
    Frames(16);
    EXPECT_EQ(Take(), (Journal{"child ends", "parent ends"}));
    EXPECT_EQ(r->RoutineCount(), 0);
}

// Only the parent has the name "Intro", yet the count drops to 0 at once. The 20 frames go past
// frame 16, where the child would have written its note.
TEST_F(RoutineTest, StoppingByNameTakesTheChildAlong) {
    Runner* r = Spawn();
    r->StartRoutine(r->AwaitChild(), "Intro");
    r->StopRoutine("Intro");
    EXPECT_EQ(r->RoutineCount(), 0);
    Frames(20);
    EXPECT_EQ(Take(), Journal{"parent begins"});
}

struct StopCase {
    const char* name;
    std::function<void(Runner&, RoutineHandle&)> stop;
    int countAfter;  // the Count routine's count once stopped and 10 more frames ran
    // False for the rows where the routine is expected to go on, so its frame must still exist at
    // the end.
    bool stops = true;
};

class RoutineStop : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

// Count runs once at start and once a frame; it is stopped after 3 frames. A destroy waits for
// the end of the frame, so the routine still runs in that frame.
TEST_P(RoutineStop, FreezesTheRoutineAndDestroysItsFrame) {
    Runner* r = Spawn();
    RoutineHandle handle = r->StartRoutine(r->Count(), "Count");
    Frames(3);
    // The count is 4 here, 1 from the start and 3 from the frames. An immediate stop keeps it at
    // 4, a destroy allows one more frame and gives 5, and a routine left alone reaches 4 + 10 =
    // 14.
    GetParam().stop(*r, handle);
    Frames(10);
    // Read from the type, because in the destroy cases the runner is gone by now.
    EXPECT_EQ(Runner::count, GetParam().countAfter);
    EXPECT_EQ(Runner::frameGone, GetParam().stops);
}

const StopCase kStopCases[] = {
    {"StopAllRoutines", [](Runner& r, RoutineHandle&) { r.StopAllRoutines(); }, 4},
    {"StopRoutineByName", [](Runner& r, RoutineHandle&) { r.StopRoutine("Count"); }, 4},
    {"StopRoutineByHandle", [](Runner& r, RoutineHandle& h) { r.StopRoutine(h); }, 4},
    {"OtherNameLeavesItRunning", [](Runner& r, RoutineHandle&) { r.StopRoutine("Other"); }, 14,
     false},
    {"OwnObjectDeactivated", [](Runner& r, RoutineHandle&) { r.gameObject()->SetActive(false); },
     4},
    {"ParentDeactivated",
     [](Runner& r, RoutineHandle&) {
         // The runner's own object is never switched off here; it becomes inactive only through
         // its new parent, and that must stop the routine as well.
         GameObject* parent = GameObject::Create("parent");
         r.transform()->SetParent(parent->transform());
         parent->SetActive(false);
     },
     4},
    {"ObjectDestroyed", [](Runner& r, RoutineHandle&) { Object::Destroy(r.gameObject()); }, 5},
    {"BehaviourDestroyed", [](Runner& r, RoutineHandle&) { Object::Destroy(&r); }, 5},
    // As in game engines: switching the behaviour off leaves its routines running.
    {"BehaviourDisabledKeepsRunning", [](Runner& r, RoutineHandle&) { r.SetEnabled(false); }, 14,
     false},
};
INSTANTIATE_TEST_SUITE_P(Core, RoutineStop, ::testing::ValuesIn(kStopCases), CaseName());

// Count is 1 at the start and reaches 3 in the second frame, where the routine stops itself. The
// remaining 8 frames must add nothing.
TEST_F(RoutineTest, StoppedFromInsideItselfEndsAtItsNextWait) {
    Runner* r = Spawn();
    r->StartRoutine(r->CountTo(3, "Self"), "Self");
    Frames(10);
    EXPECT_EQ(Runner::count, 3);
    EXPECT_EQ(r->RoutineCount(), 0);
}

// Deactivation ends the routine for good, and activating the object again neither resumes nor
// restarts it, so only the count from the start remains.
TEST_F(RoutineTest, StaysStoppedWhenTheObjectComesBack) {
    Runner* r = Spawn();
    r->StartRoutine(r->Count());
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(Runner::count, 1);
}

// A refused start gives an invalid handle and no routine, so a caller has to check the handle
// before relying on it.
TEST_F(RoutineTest, RefusedOnAnInactiveObjectWithALogLine) {
    Runner* r = Spawn("sleeper");
    r->gameObject()->SetActive(false);
    RoutineHandle h = r->StartRoutine(r->Count());
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(r->RoutineCount(), 0);
    EXPECT_TRUE(
        Logged("Coroutine couldn't be started because the the game object 'sleeper' is inactive!"));
}

// The throwing routine ends in the first frame and is logged under the name it was started with.
// The other one, resumed in that same frame, goes on counting: 1 at the start plus 5 frames makes
// 6.
TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    Runner* r = Spawn();
    r->StartRoutine(r->Throw(), "boom");
    r->StartRoutine(r->Count());
    Frames(5);
    EXPECT_TRUE(Logged("Exception in routine 'boom': kaboom"));
    EXPECT_EQ(r->RoutineCount(), 1);
    EXPECT_EQ(Runner::count, 6);
}

}  // namespace
