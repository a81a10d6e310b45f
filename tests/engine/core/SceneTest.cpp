// Scene switches: a load asked for during a frame takes effect at the start of the next one;
// async loads hold at 0.9 while activation is held back; DontDestroyOnLoad objects survive;
// objects made while a scene unloads go with it.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// Asks for a scene load from inside Update, so the request lands in the middle of a frame. An
// empty name means there is nothing to ask for.
struct Loader : Behaviour {
    ENGINE_TYPE(Loader);
    std::string scene;
    void Update() override {
        if (scene.empty()) return;
        SceneManager::LoadScene(scene);
        // Emptied after asking, so a later Update of the same component would not ask again.
        scene.clear();
    }
};
void Loader::Describe(TypeInfo<Loader>&) {}

// Leaves objects behind in the middle of its scene's unload.
struct Litter : Behaviour {
    ENGINE_TYPE(Litter);
    // Static because the component is gone by the time the test looks. It also outlives a test, so
    // a test must clear it before use.
    static inline std::vector<Ref<GameObject>> left;
    void OnDisable() override { left.emplace_back(GameObject::Create("from OnDisable")); }
    void OnDestroy() override { left.emplace_back(GameObject::Create("from OnDestroy")); }
};
void Litter::Describe(TypeInfo<Litter>&) {}

class SceneTest : public EngineTest {
protected:
    // Leaves scene A running with its first frame played. The final Take() drops the journal's
    // startup entries, so a test's first Take() starts from its own frames.
    void SetUp() override {
        EngineTest::SetUp();
        engine.RegisterScene("A", 0, [](Scene&) {
            Make("a")->gameObject()->AddComponent<Loader>();
            return true;
        });
        engine.RegisterScene("B", 1, [](Scene&) {
            Make("b");
            return true;
        });
        ASSERT_TRUE(engine.StartScene("A"));
        Frames(1);
        Take();
    }
    static std::string Active() { return SceneManager::GetActiveScene().name; }
};

// The request comes from a's Update, yet a still gets its LateUpdate in that frame. The next frame
// first disables and destroys a, then takes b from Awake through LateUpdate, so no frame passes
// without a live scene.
TEST_F(SceneTest, LoadAskedInAFrameTakesEffectAtTheStartOfTheNext) {
    GameObject::Find("a")->GetComponent<Loader>()->scene = "B";
    Frames(1);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "b.Start",
                               "b.Update", "b.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(SceneTest, LoadByBuildIndexAndReloadOfTheSameScene) {
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(Active(), "B");
    // A Ref turns false once its object is destroyed, so it can tell the old b from the new one; a
    // raw pointer would be left dangling.
    Ref<GameObject> first(GameObject::Find("b"));
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_FALSE(first) << "a reload builds fresh objects";
    EXPECT_NE(GameObject::Find("b"), nullptr);
}

// Covers a name and an index through the queued call, the async call, which gives back null, and
// StartScene, which gives back false.
TEST_F(SceneTest, UnknownScenesAreLoggedAndChangeNothing) {
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(9);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(engine.StartScene("Nowhere"));
    // Time for a wrongly queued load to show up before the active scene is read.
    Frames(2);
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(
        Logged("Scene 'Nowhere' couldn't be loaded because it has not been added to the build "
               "settings"));
    EXPECT_TRUE(Logged("Scene '9' couldn't be loaded"));
}

// The text "1" is taken as build index 1, which is B. No frame runs between the calls and the
// checks, so StartScene switches at once, unlike LoadScene.
TEST_F(SceneTest, StartSceneTakesANameOrABuildIndex) {
    EXPECT_TRUE(engine.StartScene("1"));
    EXPECT_EQ(Active(), "B");
    EXPECT_TRUE(engine.StartScene("A"));
    EXPECT_EQ(Active(), "A");
}

// A broken scene is reported; what it built before failing is live and the game goes on.
TEST_F(SceneTest, ASceneThatFailsToBuildIsLoggedAndKeepsWhatItBuilt) {
    // The return type is spelled out because the body only throws and would otherwise be deduced
    // as void.
    engine.RegisterScene("Broken", 2, [](Scene&) -> bool {
        Make("survivor");
        throw std::runtime_error("bad layout");
    });
    SceneManager::LoadScene("Broken");
    Frames(2);
    EXPECT_TRUE(Logged("Scene 'Broken' failed to build: bad layout"));
    EXPECT_EQ(Active(), "Broken");
    // A superset check, since the journal also holds a's teardown and the survivor's later
    // updates.
    EXPECT_THAT(Take(), ::testing::IsSupersetOf({"survivor.Awake", "survivor.Start"}));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    float last = op->progress;
    // Progress has to rise on each of these frames, so a load that jumps or stalls fails here.
    for (int i = 0; i < engine.asyncLoadFrames; ++i) {
        Frames(1);
        EXPECT_GT(op->progress, last);
        last = op->progress;
    }
    // Many more frames than the load needs: progress stays at 0.9 and A stays active until the
    // flag is set, after which one frame is enough to finish.
    Frames(30);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Active(), "A");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Active(), "B");
}

// A plain load and a background one of the same scene falling due together build it once.
TEST_F(SceneTest, TheSameSceneAskedForTwiceComesOnce) {
    auto op = SceneManager::LoadSceneAsync("B");
    // Stops one frame short of the async load's end, so the plain load asked for next falls due in
    // the same frame.
    for (int i = 0; i < engine.asyncLoadFrames - 1; ++i) Frames(1);
    SceneManager::LoadScene("B");
    Take();
    // More than the one frame needed, so a second build arriving late would also be counted.
    Frames(3);
    const Journal journal = Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Awake"), 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Active(), "B");
}

TEST_F(SceneTest, AsyncLoadWithActivationAllowedFinishesByItself) {
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    for (int i = 0; i < engine.asyncLoadFrames && !op->isDone; ++i) Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Active(), "B");
}

// The call is given a component but keeps its whole GameObject, along with a child attached
// afterwards.
TEST_F(SceneTest, DontDestroyOnLoadKeepsAnObjectAndItsComponents) {
    Recorder* keeper = Make("keeper");
    Object::DontDestroyOnLoad(keeper);
    Make("child", keeper->transform());
    Ref<Recorder> ref(keeper);
    SceneManager::LoadScene("B");
    Frames(2);
    // Must hold before the raw keeper pointer is used below, because a destroyed keeper would
    // leave it dangling.
    ASSERT_TRUE(ref);
    EXPECT_EQ(keeper->gameObject()->scene(), &engine.dontDestroyScene());
    EXPECT_NE(GameObject::Find("keeper/child"), nullptr);
    Take();
    Frames(1);
    EXPECT_THAT(Take(), ::testing::IsSupersetOf({"keeper.Update", "child.Update"}));
}

// The refused object stays under a in scene A, so it is destroyed with that scene.
TEST_F(SceneTest, DontDestroyOnLoadRefusesAChildObject) {
    Recorder* child = Make("child", GameObject::Find("a")->transform());
    Object::DontDestroyOnLoad(child->gameObject());
    EXPECT_TRUE(Logged("DontDestroyOnLoad only works for root GameObjects"));
    Ref<Recorder> ref(child);
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ObjectsMadeWhileTheSceneUnloadsGoWithIt) {
    // The list is shared by the whole process and may hold entries from an earlier run of this
    // test.
    Litter::left.clear();
    GameObject::Find("a")->AddComponent<Litter>();
    SceneManager::LoadScene("B");
    Frames(1);
    // One object from OnDisable and one from OnDestroy: both were really made, so the dead
    // references below mean destroyed and not never created.
    ASSERT_EQ(Litter::left.size(), 2u);
    for (auto& ref : Litter::left) EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("from OnDisable"), nullptr);
    EXPECT_EQ(GameObject::Find("from OnDestroy"), nullptr);
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithTheNewScene) {
    // With the frame played in SetUp this makes 64 frames of 1/64 s, exactly 1 s.
    Frames(63);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad, 1.0f);
    SceneManager::LoadScene("B");
    Frames(2);
    // The new scene's first frame already counts, so two frames give two steps, while Time::time
    // runs on from 1 s without a restart.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad, 2 * kFrame);
    EXPECT_FLOAT_EQ(Time::time, 1.0f + 2 * kFrame);
}

}  // namespace
