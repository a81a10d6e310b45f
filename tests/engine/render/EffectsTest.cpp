// The fight's effects: a blast's shake by distance and age, rings that never grow, particles
// that fly by their formula, and a run's random numbers left alone by all of it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/BlastEffect.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Effects.h"
#include "tests/support/Frames.h"

namespace render_test {

using namespace engine;

// The effects object comes from Effects::Get() rather than being built per test, so SetUp starts a
// run and then attaches it to this test's engine. The tests count explosions and marks from zero,
// and so depend on that fresh start.
struct EffectsTest : ::testing::Test {
    Engine engine;
    Effects& fx = Effects::Get();

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        engine.StartRun(1);
        Effects::Attach(engine);
    }
    void Seconds(float s) { support::RunSeconds(engine, s); }
};

// One blast is measured from several distances without any time passing, then from a fixed
// distance as it ages. The amplitude must therefore follow the camera's current position each time
// it is asked for.
TEST_F(EffectsTest, ABlastShakesTheCameraLessWithDistanceAndAgeAndNotAtAllPastItsReach) {
    GameObject* eye = GameObject::Create("Eye");
    auto* shake = eye->AddComponent<CameraShake>();
    BlastLook look;
    look.shake = 4;
    look.shakeReach = 40;
    fx.Explosion({0, 0, 0}, look);
    struct Case {
        float distance, degrees;
    };
    // strength × (1 − d / reach)², fresh
    for (const Case& c : {Case{0, 4}, Case{10, 2.25f}, Case{20, 1}, Case{30, 0.25f},
                          Case{40, 0}, Case{80, 0}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " m");
        eye->transform()->SetPosition({c.distance, 0, 0});
        // At 10 m of a 40 m reach this is 4 × 0.75² = 2.25. At 80 m the bare formula would give 4
        // × (−1)² = 4, so the cut-off at the reach is what makes it 0.
        EXPECT_NEAR(shake->amplitude(), c.degrees, 1e-4);
    }
    eye->transform()->SetPosition({10, 0, 0});
    shake->strength = 0.5f;
    EXPECT_NEAR(shake->amplitude(), 1.125f, 1e-4) << "the camera's own strength scales it";
    shake->strength = 1;
    const float fresh = shake->amplitude();
    Seconds(0.45f);  // half of its life
    // Half the life leaves (1 − 0.5)² = 0.25 of the shake, about 0.56 of the fresh 2.25. The
    // tolerance is wide because time advances in whole frames.
    EXPECT_NEAR(shake->amplitude(), fresh * 0.25f, 0.05f);
    Seconds(0.5f);
    // By now 0.95 s have passed of a 0.9 s life, so the value must be exactly zero, not merely
    // small.
    EXPECT_EQ(shake->amplitude(), 0);
    EXPECT_EQ(shake->Offset(), Quaternion(1, 0, 0, 0)) << "still once it has died down";
}

TEST_F(EffectsTest, TheRingsKeepTheirSizeAndTheNewestTakesTheOldestsPlace) {
    Particle p;
    p.life = 10;
    for (int i = 0; i < 3 * int(Effects::kMostParticles); ++i) {
        // The index is stored as the position, so the checks below can tell which particles
        // survived.
        p.origin.x = float(i);
        fx.Emit(p);
    }
    for (int i = 0; i < 1000; ++i) fx.Mark({float(i), 1, 0}, {0, 0, -1}, 0.07f);
    EXPECT_EQ(fx.LiveParticles(Time::time), Effects::kMostParticles);
    EXPECT_EQ(fx.LiveDecals(Time::time), Effects::kMostDecals);
    // Both start values lie outside the range of indices used, so any real entry replaces them.
    float oldest = 1e9f, newest = -1;
    for (const Particle& q : fx.particles()) oldest = std::min(oldest, q.origin.x);
    for (const Decal& d : fx.decals()) newest = std::max(newest, d.point.x);
    // With N slots and 3N particles, indices 2N to 3N − 1 remain. A single slot that was not
    // overwritten would pull this minimum down.
    EXPECT_EQ(oldest, float(2 * Effects::kMostParticles)) << "the last ring's worth is kept";
    EXPECT_EQ(newest, 999);
    // The counter covers every mark made, including those whose slots were since reused.
    EXPECT_EQ(fx.marks, 1000u);
    Seconds(15);
    EXPECT_EQ(fx.LiveDecals(Time::time), 0u) << "marks fade out and are gone after 14 s";
}

TEST_F(EffectsTest, ABlastShowsAFlashFireSmokeAndDebrisThenOnlySmoke) {
    GameObject* barrel = GameObject::Create("Fireball");
    barrel->transform()->SetPosition({0, 1, 0});
    // Inactive while the component is added, so that debris is set before activation sets off the
    // blast.
    barrel->SetActive(false);
    barrel->AddComponent<BlastEffect>()->debris = 10;
    barrel->SetActive(true);  // the blast shows its effect object
    ASSERT_EQ(fx.explosions, 1u);
    // Counts glowing or plain particles alive at the current time. The life test is needed because
    // the ring may also hold entries that are spent or not yet born.
    auto count = [&](bool glow) {
        size_t n = 0;
        for (const Particle& p : fx.particles())
            n += p.glow == glow && Effects::Live(p.born, p.life, Time::time) ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(true), 10u) << "flash, fire and embers";
    EXPECT_GE(count(false), 10u) << "debris at once, smoke a moment later";
    EXPECT_EQ(fx.lights()[0].range, 14);
    Seconds(1.5f);
    EXPECT_EQ(count(true), 0u) << "the fire is out";
    // More than the ten pieces of debris asked for, so some of these must be smoke.
    EXPECT_GT(count(false), 10u) << "the smoke hangs on";
    Seconds(3);
    EXPECT_EQ(fx.LiveParticles(Time::time), 0u);
}

TEST_F(EffectsTest, ParticlesFlyUnderGravityAndDragByTheirFormula) {
    Particle p;
    p.origin = {0, 1, 0};
    p.velocity = {2, 5, 0};
    p.gravity = 10;
    // PositionOf works from the particle and an age alone, so no frames need to run.
    EXPECT_EQ(Effects::PositionOf(p, 1), Vector3(2, 1, 0)) << "1 + 5 − 10 / 2";
    p.drag = 2;
    // Under drag the fall settles at g / drag; the throw is spent after v / drag metres.
    const Vector3 late = Effects::PositionOf(p, 20), later = Effects::PositionOf(p, 21);
    // The throw is spent after 2 / 2 = 1 m sideways, and the fall settles at 10 / 2 = 5 m each
    // second.
    EXPECT_NEAR(late.x, 1, 1e-4);
    EXPECT_NEAR(later.y - late.y, -5, 1e-3);
}

TEST_F(EffectsTest, EffectsDrawNoNumberFromTheRunsRandomStream) {
    Random::InitState(7);
    // Braced initialisers are evaluated left to right, so the array holds the stream's first three
    // numbers in order.
    const uint32_t expected[3] = {Random::NextU32(), Random::NextU32(), Random::NextU32()};
    // Seeding again rewinds the stream. If an effect drew even one number, the comparison below
    // would start at a later one.
    Random::InitState(7);
    fx.Explosion({0, 0, 0}, {});
    fx.Impact({0, 1, 0}, {0, 0, -1}, Surface::Metal, {0.5f, 0.5f, 0.5f, 1});
    fx.Mark({0, 1, 0}, {0, 0, -1}, 0.07f);
    for (uint32_t value : expected) EXPECT_EQ(Random::NextU32(), value);
}

}  // namespace render_test
