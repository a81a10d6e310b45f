// A short effect's life on the game clock: it swells, fades, hides, and starts again fresh.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Flare.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/Frames.h"

namespace render_test {

using namespace engine;

struct FlareTest : ::testing::Test {
    Engine engine;
    GameObject* go = nullptr;
    Flare* flare = nullptr;
    MeshRenderer* mesh = nullptr;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        engine.StartRun(1);
        go = GameObject::Create("Fireball");
        go->transform()->SetLocalScale({4, 3, 4});
        mesh = go->AddComponent<MeshRenderer>();
        mesh->tint.a = 0.8f;
        go->SetActive(false);
        flare = go->AddComponent<Flare>();
        flare->duration = 1;
        flare->growFrom = 0.25f;
        flare->growTo = 1;
        flare->fadeAfter = 0.5f;
    }
    void Seconds(float s) { support::RunSeconds(engine, s); }
};

TEST_F(FlareTest, SwellsFadesAndHidesThenStartsAgainFromItsAuthoredLook) {
    go->SetActive(true);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4f);  // a quarter of its size
    Seconds(0.25f);
    const float quarter = go->transform()->localScale().x;
    EXPECT_GT(quarter, 2.0f);  // easing out: most of the growth comes first
    EXPECT_NEAR(mesh->tint.a, 0.8f, 1e-4f);
    Seconds(0.5f);
    EXPECT_GT(go->transform()->localScale().x, quarter);
    EXPECT_LT(mesh->tint.a, 0.5f);  // fading after half its time
    EXPECT_GT(mesh->tint.a, 0.0f);
    Seconds(0.3f);
    EXPECT_FALSE(go->activeSelf());
    // Hidden, it has its authored size and colour back for the next time.
    EXPECT_NEAR(go->transform()->localScale().y, 3, 1e-4f);
    EXPECT_NEAR(mesh->tint.a, 0.8f, 1e-4f);
    go->SetActive(true);
    EXPECT_NEAR(flare->progress(), 0, 1e-6f);
    EXPECT_NEAR(go->transform()->localScale().y, 0.75f, 1e-4f);
}

TEST_F(FlareTest, APauseHoldsItAndAnOwnerMayKeepItShown) {
    flare->hideAtEnd = false;
    go->SetActive(true);
    Seconds(0.5f);
    Time::timeScale = 0;
    const float held = go->transform()->localScale().x;
    Seconds(2);
    EXPECT_EQ(go->transform()->localScale().x, held);
    Time::timeScale = 1;
    Seconds(1);
    EXPECT_TRUE(go->activeSelf());  // its pool puts it away
    EXPECT_EQ(mesh->tint.a, 0.0f);
}

}  // namespace render_test
