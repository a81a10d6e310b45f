// Program-run statics: a game's static fields start at their defaults when a run starts, keep
// their values across scene loads, and a second run in the same process starts clean.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Tally : Behaviour {
    ENGINE_TYPE(Tally);
    static inline int kills = 0;
    static inline bool paused = false;
    static inline int quits = 0;  // not described: survives runs, counts OnApplicationQuit
    void Update() override { ++kills; }
    void OnApplicationQuit() override { ++quits; }
};
void Tally::Describe(TypeInfo<Tally>& t) {
    t.base<Behaviour>().stat("kills", &Tally::kills).stat("paused", &Tally::paused);
}

struct RunRecord {
    int killsAtStart;
    bool pausedAtStart;
    float timeScaleAtStart, fixedDeltaAtStart;
    int frameCountAtStart;
    std::vector<int> draws;
    int killsAfterReload;
};

// One whole program run: it plays, pauses the game, reloads its scene and ends.
RunRecord PlayOneRun() {
    RunRecord rec{};
    Engine engine;
    engine.StartRun(99);
    rec.killsAtStart = Tally::kills;
    rec.pausedAtStart = Tally::paused;
    rec.timeScaleAtStart = Time::timeScale;
    rec.fixedDeltaAtStart = Time::fixedDeltaTime;
    rec.frameCountAtStart = Time::frameCount;
    for (int i = 0; i < 5; ++i) rec.draws.push_back(Random::Range(0, 1000));
    engine.RegisterScene("Level", 0, [](Scene&) {
        GameObject::Create("tally")->AddComponent<Tally>();
        return true;
    });
    EXPECT_TRUE(engine.StartScene("Level"));
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
    SceneManager::LoadScene("Level");
    engine.Frame(1.0f / 60);
    rec.killsAfterReload = Tally::kills;
    Tally::paused = true;
    Time::timeScale = 0;
    Time::fixedDeltaTime = 0.05f;
    engine.EndRun();
    return rec;
}

TEST(ProgramRun, ASecondRunInTheSameProcessStartsFromTheDefaults) {
    LogSink::Get().SetEcho(false);
    TypeOf<Tally>();  // described before the first run, as the game registers its types
    Tally::quits = 0;
    RunRecord first = PlayOneRun();
    RunRecord second = PlayOneRun();
    for (const RunRecord& r : {first, second}) {
        EXPECT_EQ(r.killsAtStart, 0);
        EXPECT_FALSE(r.pausedAtStart);
        EXPECT_EQ(r.timeScaleAtStart, 1.0f);
        EXPECT_EQ(r.fixedDeltaAtStart, 0.02f);
        EXPECT_EQ(r.frameCountAtStart, 0);
        EXPECT_EQ(r.killsAfterReload, 11) << "statics keep their values across a scene load";
    }
    EXPECT_EQ(first.draws, second.draws) << "the same seed gives the same run";
    EXPECT_EQ(Tally::quits, 2) << "each run's end tells its behaviours once";
}

}  // namespace
