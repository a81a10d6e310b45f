// The scene props' timing rules, on objects built in code: the fill bars' turns, the character
// viewer's wrap-around and per-frame turn, the turntable in game time, the drop template.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameTypes.h"
#include "game/mission/Props.h"
#include "game/pickups/pickupGun.h"
#include "tests/support/Frames.h"

using namespace engine;
using namespace game;

namespace {

class PropsTest : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override {
        LogSink::Get().SetEcho(false);
        RegisterGameTypes();
        engine.StartRun(1);
    }
    void Run(int frames, float dt = support::kFrameTime) { support::RunFrames(engine, frames, dt); }
    Image* Bar(const char* name) {
        return GameObject::Create(name)->AddComponent<Image>();
    }
};

TEST_F(PropsTest, FillBarsTakeTurnsOnRealTimeWaits) {
    // Bars that fill in half a second, so each turn ends well inside the test.
    Image* a = Bar("A");
    Image* b = Bar("B");
    GameObject* host = GameObject::Create("Bars");
    host->SetActive(false);
    auto* f = host->AddComponent<fill>();
    auto* f1 = host->AddComponent<fill1>();
    f->my1 = a;
    f1->my1 = b;
    f->Speed = f1->Speed = 2.0f;
    host->SetActive(true);
    EXPECT_TRUE(fill::run);
    Run(15);  // a quarter second: only the first bar grows
    EXPECT_GT(a->fillAmount, 0.4f);
    EXPECT_EQ(float(b->fillAmount), 0.0f);
    Run(20);  // full: it empties and hands the turn over 0.9 s of real time later
    EXPECT_FALSE(fill::run);
    // Game time stopped: neither bar grows, but the real-time waits still end.
    Time::timeScale = 0;
    Run(60);
    EXPECT_EQ(float(a->fillAmount), 0.0f);
    Time::timeScale = 1;
    Run(1);
    EXPECT_TRUE(fill::run || b->fillAmount > 0.0f);
}

TEST_F(PropsTest, DemoWrapsAroundAndTurnsThreeDegreesPerFrame) {
    GameObject* host = GameObject::Create("Viewer");
    auto* d = host->AddComponent<demo>();
    auto* label = GameObject::Create("Name")->AddComponent<Text>();
    d->speakerName = label;
    for (const char* n : {"Ann", "Ben", "Cat"}) d->character.emplace_back(GameObject::Create(n));
    d->character[1]->SetActive(false);
    d->character[2]->SetActive(false);
    Run(1);
    EXPECT_EQ(label->text, "Ann");
    d->prev();  // from 0 to the last
    EXPECT_EQ(d->counter, 2);
    EXPECT_FALSE(d->character[0]->activeSelf());
    EXPECT_TRUE(d->character[2]->activeSelf());
    EXPECT_EQ(label->text, "Cat");
    d->next();  // from the last back to 0
    EXPECT_EQ(d->counter, 0);
    EXPECT_TRUE(d->character[0]->activeSelf());
    EXPECT_FALSE(d->character[2]->activeSelf());

    struct Case {
        float dt;
        int frames;
        float degrees;
    };
    // One second at 60 and at 30 frames per second: the turn follows frames, not time.
    for (Case c : {Case{1 / 60.f, 60, 180.f}, Case{1 / 30.f, 30, 90.f}}) {
        Transform* t = d->character[0]->transform();
        t->SetLocalRotation(Quaternion(1, 0, 0, 0));
        d->RotateLeft();
        Run(c.frames, c.dt);
        d->RotateLeftFalse();
        EXPECT_NEAR(Angle(t->localRotation(), Quaternion(1, 0, 0, 0)), c.degrees, 0.05f);
    }
    // Both buttons held cancel out.
    Transform* t = d->character[0]->transform();
    t->SetLocalRotation(Quaternion(1, 0, 0, 0));
    d->RotateLeft();
    d->RotateRight();
    Run(10);
    EXPECT_NEAR(Angle(t->localRotation(), Quaternion(1, 0, 0, 0)), 0.0f, 0.01f);
}

TEST_F(PropsTest, TurntableFollowsGameTime) {
    auto* g = GameObject::Create("Gun")->AddComponent<Gun_Rotate>();
    g->YSpeed = 90;
    Run(30);
    EXPECT_NEAR(g->transform()->localEulerAngles().y, 45.0f, 0.1f);
    Time::timeScale = 0;
    Run(30);
    EXPECT_NEAR(g->transform()->localEulerAngles().y, 45.0f, 0.1f);
}

TEST_F(PropsTest, SceneSurvivingMarkerAndDropTemplate) {
    GameObject* keep = GameObject::Create("Keep");
    keep->AddComponent<dontdestroy>();
    auto* p = GameObject::Create("Enemy")->AddComponent<pickupGun>();
    Run(1);
    EXPECT_EQ(keep->scene(), &engine.dontDestroyScene());
    EXPECT_EQ(pickupGun::instance.get(), p);
}

}  // namespace
