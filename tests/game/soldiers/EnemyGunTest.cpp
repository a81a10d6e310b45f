// A soldier's gun: the burst and its spacing, the damage range of a hit, the aim offset and
// the point-blank rule, its own body left out of the shot, and what each layer takes.
#include "tests/support/EnemyRig.h"

namespace enemy_rig {
namespace {

struct EnemyGunTest : EnemyTest {
    AI* shooter = nullptr;
    NPCAttack* gun = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        MakeArmedPlayer({0, 0, 0});
    }
    // A soldier that only shoots when told to: its senses are off, its aim is set by hand.
    void MakeShooter(Vector3 feet) {
        shooter = Bystander(feet);
        gun = shooter->NPCAttackComponent.get();
    }
    AI* Bystander(Vector3 feet) {
        AI* ai = BuildSoldier(feet, 2, 180);
        ai->StopAllRoutines();
        Run(1);
        return ai;
    }
    void AimAt(const GameObject* at, float height) {
        shooter->target = at->transform();
        shooter->TargetAIComponent = at->GetComponent<AI>();
        shooter->targetEyeHeight = height;
        shooter->lastVisibleTargetPosition = at->transform()->position() + Vector3(0, height, 0);
    }
    // The game times of the shots of one burst started now.
    std::vector<float> Burst() {
        std::vector<float> shots;
        float last = gun->shootStartTime;
        gun->Fire();
        for (int i = 0; i < 120; ++i) {
            if (gun->shootStartTime != last) shots.push_back(last = gun->shootStartTime);
            Run(1);
        }
        return shots;
    }
};

TEST_F(EnemyGunTest, ABurstFiresItsShotsFireRateApart) {
    MakeShooter({0, 0, 10});
    AimAt(player, 0.5f);
    struct Case {
        int burstShots, randomShots, fewest, most;
    } cases[] = {{0, 0, 1, 1}, {1, 0, 1, 1}, {3, 0, 3, 3}, {3, 3, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.burstShots << " + [0, " << c.randomShots << ")");
        gun->burstShots = c.burstShots;
        gun->randomShots = c.randomShots;
        const std::vector<float> shots = Burst();
        EXPECT_GE(int(shots.size()), c.fewest);
        EXPECT_LE(int(shots.size()), c.most);
        for (size_t i = 1; i < shots.size(); ++i) {
            EXPECT_GE(shots[i] - shots[i - 1], gun->fireRate);
            EXPECT_LT(shots[i] - shots[i - 1], gun->fireRate + 1.5f / 60.0f);
        }
    }
}

TEST_F(EnemyGunTest, AHitOnASoldierDealsDamageToTwiceDamage) {
    MakeShooter({0, 0, 20});
    AI* other = Bystander({0, 0, 10});
    CharacterDamage* health = other->CharacterDamageComponent.get();
    health->hitPoints = health->initialHitPoints = 100000;
    gun->inaccuracy = 0;
    std::vector<float> dealt;
    for (int i = 0; i < 40; ++i) {
        AimAt(other->gameObject(), 1.2f);
        const float before = health->hitPoints;
        gun->FireOneShot();
        dealt.push_back(before - health->hitPoints);
    }
    EXPECT_GE(*std::min_element(dealt.begin(), dealt.end()), 10.0f);
    EXPECT_LE(*std::max_element(dealt.begin(), dealt.end()), 20.0f);
    EXPECT_GT(*std::max_element(dealt.begin(), dealt.end()) -
                  *std::min_element(dealt.begin(), dealt.end()),
              3.0f);
    // Another faction's fire turns nobody at this health, but it counts as a hit.
    EXPECT_NEAR(other->attackedTime, Time::time, 1e-4f);
}

TEST_F(EnemyGunTest, WithinTwoAndAHalfMetresThereIsNoAimOffset) {
    struct Case {
        float distance;
        bool exact;
    } cases[] = {{2.0f, true}, {2.4f, true}, {6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        MakeShooter({0, 0, c.distance});
        gun->inaccuracy = 1;
        const Vector3 aim = player->transform()->position() + Vector3(0, 0.5f, 0);
        // The aim point is at the player's chest, so the shooter's feet count from there.
        shooter->transform()->SetPosition(aim + Vector3(0, 0, c.distance));
        AimAt(player, 0.5f);
        gun->FireOneShot();
        EXPECT_EQ(gun->targetPos == shooter->lastVisibleTargetPosition, c.exact);
        Object::DestroyImmediate(shooter->gameObject());
    }
}

TEST_F(EnemyGunTest, ThePlayerTakesTheShotsAndTheShootersOwnBodyNone) {
    MakeShooter({0, 0, 8});
    gun->inaccuracy = 0;
    AimAt(player, 0.25f);
    const float before = vitals->hitPoints;
    for (int i = 0; i < 5; ++i) gun->FireOneShot();
    // Every ray starts inside the shooter's own capsule and still reaches the player.
    EXPECT_LE(before - vitals->hitPoints, 5 * 2 * gun->damage);
    EXPECT_GE(before - vitals->hitPoints, 5 * gun->damage);
    EXPECT_EQ(shooter->CharacterDamageComponent->hitPoints, 1000.0f);
}

TEST_F(EnemyGunTest, ALayerThatIsNotSceneryPlayerOrSoldiersTakesNoDamage) {
    MakeShooter({0, 0, 8});
    gun->inaccuracy = 0;
    AimAt(player, 0.25f);
    // A shield on layer 10 between the two: the sight and shot mask sees it, so the shot
    // stops there.
    GameObject* shield = GameObject::Create("Shield");
    shield->SetLayer(10);
    shield->transform()->SetLocalPosition({0, 1.3f, 4});
    shield->AddComponent<BoxCollider>()->size = {3, 3, 0.3f};
    const float before = vitals->hitPoints;
    gun->FireOneShot();
    EXPECT_TRUE(gun->hitObject);
    EXPECT_EQ(vitals->hitPoints, before);
}

}  // namespace
}  // namespace enemy_rig
