// How a soldier moves outside and after a fight: its patrol route back and forth or once, the
// chase of a target it lost, the return to its post, and a soldier put off the navigation
// mesh.
#include <fmt/format.h>

#include "game/mission/Vonk_GameScript.h"
#include "tests/support/EnemyRig.h"

namespace enemy_rig {
namespace {

struct EnemyMovesTest : EnemyTest {
    WaypointGroup* route = nullptr;

    // Waypoints W1, W2, ... at the given points, in that order.
    WaypointGroup* MakeRoute(std::initializer_list<Vector3> points) {
        GameObject* go = GameObject::Create("Route");
        int n = 0;
        for (const Vector3& p : points)
            GameObject::Create(fmt::format("W{}", ++n), go->transform())
                ->transform()
                ->SetLocalPosition(p);
        route = go->AddComponent<WaypointGroup>();
        Run(1);  // the group takes its children when it starts
        return route;
    }
    // The first `count` waypoints the soldier heads for, in turn ("-" before it has one).
    std::vector<std::string> Walk(AI* ai, size_t count) {
        std::vector<std::string> order;
        for (int frame = 0; frame < 60 * 60 && order.size() < count; ++frame) {
            Run(1);
            const std::string now = ai->curWayPoint ? ai->curWayPoint->gameObject()->name : "-";
            if (order.empty() || order.back() != now) order.push_back(now);
        }
        return order;
    }
    AI* Patroller(bool once) {
        AI* ai = BuildSoldier({0, 0, 20}, 2, 0);
        ai->waypointGroup = route;
        ai->walkSpeed = 4;
        ai->patrolOnce = once;
        return ai;
    }
};

TEST_F(EnemyMovesTest, PickNextWaypointWalksTheRouteBackAndForth) {
    MakeArmedPlayer({0, 0, -80});
    MakeRoute({{-6, 0, 20}, {0, 0, 20}, {6, 0, 20}, {12, 0, 20}});
    AI* ai = BuildSoldier({0, 0, 20});
    ai->waypointGroup = route;
    std::vector<int> order;
    int i = 0;
    for (int step = 0; step < 9; ++step) {
        i = route->IndexOf(ai->PickNextWaypoint(route->wayPoints[size_t(i)].get(), i));
        order.push_back(i);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2, 3}));
}

TEST_F(EnemyMovesTest, ARouteIsWalkedThereAndBackOrOnceToItsEnd) {
    MakeArmedPlayer({0, 0, -80});
    MakeRoute({{-8, 0, 20}, {0, 0, 20}, {8, 0, 20}});
    AI* there = Patroller(false);
    EXPECT_EQ(Walk(there, 7), (std::vector<std::string>{"-", "W1", "W2", "W3", "W2", "W1", "W2"}));
    Object::DestroyImmediate(there->gameObject());

    AI* once = Patroller(true);
    EXPECT_EQ(Walk(once, 5), (std::vector<std::string>{"-", "W1", "W2", "W3"}));
    // It stands guard at the last waypoint from then on.
    EXPECT_LT(glm::length(once->startPosition - route->wayPoints[2]->position()), 1e-4f);
    EXPECT_LT(glm::length(once->transform()->position() - route->wayPoints[2]->position()), 2.5f);
    EXPECT_EQ(once->RoutineCount(), 2);  // StandWatch and the footsteps
}

TEST_F(EnemyMovesTest, AMissingFirstWaypointOrASingleOneMeansStandingGuard) {
    MakeArmedPlayer({0, 0, -80});
    MakeRoute({{8, 0, 20}});
    AI* single = Patroller(false);
    AI* missing = BuildSoldier({-10, 0, 20});
    missing->waypointGroup = route;
    missing->firstWaypoint = 2;
    Seconds(6);
    EXPECT_LT(Distance(single, route->wayPoints[0].get()), 2.5f);
    EXPECT_LT(glm::length(missing->transform()->position() - Vector3(-10, 0, 20)), 0.5f);
    EXPECT_FALSE(missing->curWayPoint);
}

TEST_F(EnemyMovesTest, ALostTargetIsChasedForSixSecondsThenThePostResumes) {
    MakeArmedPlayer({0, 0, 0});
    // A closed room 12 m from the soldier's post: the player is put in it, out of sight and
    // out of reach, but within 30 m.
    const Vector3 room{-12, 0, 20};
    WallAt(room + Vector3(0, 0, 3), {7, 3, 0.5f});
    WallAt(room + Vector3(0, 0, -3), {7, 3, 0.5f});
    WallAt(room + Vector3(3, 0, 0), {0.5f, 3, 7});
    WallAt(room + Vector3(-3, 0, 0), {0.5f, 3, 7});
    AI* ai = MakeSoldier({0, 0, 20}, 2, 180);
    ai->walkSpeed = 3;
    Seconds(1);
    ASSERT_TRUE(ai->targetVisible);

    player->transform()->SetPosition(room + Vector3(0, 1, 0));
    const float hidden = Time::time;
    float deadline = ai->timeout;
    while (ai->target && Time::time < hidden + 10) {
        deadline = ai->timeout;
        Run(1);
    }
    EXPECT_FALSE(ai->target);
    // Last seen at the pass before he vanished, or at the one after; searched for 6 s more.
    EXPECT_NEAR(deadline - hidden, 6, 0.31f);
    EXPECT_GE(Time::time, deadline);
    EXPECT_LT(Time::time, deadline + 0.31f);
    EXPECT_GT(glm::length(ai->transform()->position() - ai->startPosition), 2.5f);  // it ran

    Seconds(8);
    EXPECT_LT(glm::length(ai->transform()->position() - ai->startPosition), 2.6f);
    EXPECT_FALSE(ai->heardPlayer);
}

TEST_F(EnemyMovesTest, AFriendlySoldierFollowsOnOrderStaysOnTheNextAndGoesWhereHeIsSent) {
    MakeArmedPlayer({0, 0, 0});
    AI* ally = MakeSoldier({0, 0, 6}, 1, 180);
    ally->CommandNPC();
    EXPECT_TRUE(ally->followPlayer);
    player->transform()->SetPosition({12, 1, 0});
    Seconds(5);
    const float kept = Distance(ally, vitals);
    EXPECT_LE(kept, 2 * ally->pickNextDestDist);
    EXPECT_GT(kept, 0.8f);  // it stops short of him

    ally->CommandNPC();  // stay
    EXPECT_FALSE(ally->followPlayer);
    player->transform()->SetPosition({-12, 1, 0});
    Seconds(4);
    EXPECT_GT(Distance(ally, vitals), 20.0f);

    ally->CommandNPC();  // follow again, then sent to a point
    registry->MoveFolowingNpcs({0, 0, 20});
    EXPECT_TRUE(ally->orderedMove);
    Seconds(6);
    EXPECT_LT(glm::length(ally->transform()->position() - Vector3(0, 0, 20)), 2.6f);
}

TEST_F(EnemyMovesTest, ASoldierOffTheMeshSaysSoStaysAndCanStillBeKilled) {
    MakeArmedPlayer({0, 0, 0});
    const Vector3 far{400, 0, 400};  // the floor ends at 100 m
    AI* ai = BuildSoldier(far, 2, 0);
    Seconds(3);
    EXPECT_EQ(LogSink::Get().Count("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh "
                                   "for this scene or reposition NPC closer to navmesh."),
              1);
    EXPECT_EQ(ai->transform()->position(), far);
    EXPECT_EQ(ai->RoutineCount(), 0);

    Vonk_GameScript::enemycounter = 3;
    ai->CharacterDamageComponent->ApplyDamage({.amount = 5000,
                                               .direction = {0, 0, 1},
                                               .point = {0, 1, 0},
                                               .attacker = player->transform(),
                                               .byPlayer = true});
    EXPECT_EQ(ai->CharacterDamageComponent->hitPoints, 0.0f);
    EXPECT_EQ(Vonk_GameScript::enemycounter, 2);
}

}  // namespace
}  // namespace enemy_rig
