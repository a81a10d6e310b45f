#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/Frames.h"

namespace nav_test {

using namespace engine;

// A 20 m square floor (top at y = 0) split by a 10 m wall along x at z = 0.
struct AgentTest : ::testing::Test {
    Engine engine;
    // Kept so that tests can hide or destroy the wall and so change the level.
    BoxCollider* wall = nullptr;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        engine.StartRun(1);
        // Centred at y = -0.5 and 1 m thick, so its top is at 0; it covers -10 to 10 in x and z.
        // The wall covers x from -5 to 5 and z from -0.25 to 0.25.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        wall = Box("Wall", {0, 1.5f, 0}, {10, 3, 0.5f});
    }
    static BoxCollider* Box(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    static NavMeshAgent* Agent(const Vector3& at) {
        GameObject* go = GameObject::Create("Soldier");
        // Positioned before the component is added, because the agent looks for the mesh where it
        // stands at that moment.
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    void Seconds(float s) { support::RunSeconds(engine, s); }
};

// Start and goal are 10 m apart in a straight line, but passing a wall end at x = 5 or -5 takes
// about 2 * sqrt(25 + 25) = 14 m. The 12 m limits tell the two routes apart.
TEST_F(AgentTest, WalksRoundTheWallToItsGoal) {
    NavMeshAgent* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Seconds(0.1f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 12.0f);  // round an end of the wall, not through it
    float track = 0;
    Vector3 last = agent->transform()->position();
    // Ends on arrival, or after 20 s of game time if the agent never gets there.
    for (int i = 0; i < 20 * 60 && agent->hasPath(); ++i) {
        engine.Frame(1 / 60.0f);
        Vector3 p = agent->transform()->position();
        track += glm::length(p - last);
        last = p;
        // Checked on each frame, so cutting through the wall fails even if the agent comes out on
        // the right side.
        bool insideWall = std::fabs(p.x) < 5 && std::fabs(p.z) < 0.25f;
        ASSERT_FALSE(insideWall) << "at " << p.x << ", " << p.z;
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(glm::length(agent->transform()->position() - Vector3(0, 0, 5)), 0.3f);
    EXPECT_GT(track, 12.0f);
    EXPECT_NEAR(agent->remainingDistance(), 0, 1e-6f);
}

TEST_F(AgentTest, AnAgentPlacedOffTheMeshReportsItUntilWarpedOn) {
    // The floor ends at 10, so this is 50 m outside it on both axes.
    NavMeshAgent* agent = Agent({60, 0, 60});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    EXPECT_TRUE(LogSink::Get().Contains("needs an agent that is on a navigation mesh"));
    // A warp to a point away from the mesh fails and leaves the agent off it; a warp onto the
    // floor puts it on.
    EXPECT_FALSE(agent->Warp({60, 0, 61}));
    ASSERT_TRUE(agent->Warp({3, 0, -5}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().x, 3, 1e-3f);
    EXPECT_TRUE(agent->SetDestination({3, 0, 5}));
}

TEST_F(AgentTest, ReEnablingPlacesTheAgentOnTheMeshAgain) {
    NavMeshAgent* agent = Agent({3, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Moved while disabled, so enabling has to find the mesh afresh at the new place and bring the
    // agent down to it.
    agent->transform()->SetPosition({-4, 1.2f, 6});  // a little above the floor
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->isOnNavMesh());
    Vector3 p = agent->transform()->position();
    EXPECT_NEAR(p.y, 0, 0.25f);
    EXPECT_NEAR(p.x, -4, 1e-3f);
    // Deactivating the object counts like disabling the component: activation places the agent
    // again, and here it finds no mesh.
    agent->gameObject()->SetActive(false);
    agent->transform()->SetPosition({60, 0, 60});
    agent->gameObject()->SetActive(true);
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(AgentTest, ACopyOfAnAgentIsNotSentWhereTheOriginalWas) {
    NavMeshAgent* original = Agent({3, 0, -5});
    ASSERT_TRUE(original->SetDestination({3, 0, 5}));
    original->gameObject()->SetActive(false);  // a template waiting in the scene
    // Drops the setup's lines, so the check below sees only what Instantiate logs.
    LogSink::Get().Clear();
    GameObject* copy = Object::Instantiate(original->gameObject());
    // The streamed front() is evaluated only when the check fails, so an empty list is never read.
    EXPECT_TRUE(LogSink::Get().Lines().empty()) << LogSink::Get().Lines().front();
    // Set while the copy is still inactive, so activation places it here. The original's
    // destination must not come along, hence no path after some frames.
    copy->transform()->SetPosition({-3, 0, -5});
    copy->SetActive(true);
    Seconds(0.1f);
    auto* agent = copy->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(AgentTest, TargetsOffTheMeshAreProjectedOntoIt) {
    NavMeshAgent* agent = Agent({3, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 3, 0}));  // on top of the wall
    Vector3 d = agent->destination();
    EXPECT_NEAR(d.y, 0, 0.25f);
    // Outside the wall's half thickness: the goal was moved to the floor beside the wall, not to a
    // point beneath it.
    EXPECT_GT(std::fabs(d.z), 0.25f);
    EXPECT_FALSE(agent->SetDestination({0, 0, 40}));  // nothing within reach
}

// Near the main camera and far from it, where an agent takes one crowd step in four, each as
// long as four.
TEST_F(AgentTest, SpeedAccelerationAndStoppingAreObeyed) {
    GameObject* eye = GameObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    for (float cameraX : {0.0f, 300.0f}) {
        SCOPED_TRACE("camera at x " + std::to_string(cameraX));
        eye->transform()->SetPosition({cameraX, 2, 0});
        NavMeshAgent* agent = Agent({-8, 0, -5});
        agent->speed = 2;
        agent->acceleration = 1;
        ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
        Seconds(0.5f);
        EXPECT_LT(glm::length(agent->velocity()), 0.55f);
        Seconds(2.5f);
        EXPECT_NEAR(glm::length(agent->velocity()), 2, 0.05f);
        float x = agent->transform()->position().x;
        Seconds(1);
        EXPECT_NEAR(agent->transform()->position().x, x + 2, 0.1f);
        agent->isStopped = true;
        Seconds(3);
        EXPECT_LT(glm::length(agent->velocity()), 0.01f);
        EXPECT_TRUE(agent->hasPath());
        x = agent->transform()->position().x;
        agent->isStopped = false;
        Seconds(1);
        EXPECT_GT(agent->transform()->position().x, x + 0.2f);
        Object::Destroy(agent->gameObject());
    }
}

// A mesh kept on disk serves a later run of the program, whose memory holds no mesh yet: the
// same paths without a bake.
TEST_F(AgentTest, AMeshKeptOnDiskLoadsWithoutABake) {
    NavWorld& nav = NavWorld::Get();
    const auto dir = std::filesystem::temp_directory_path() / "outpost-agent-kept-meshes";
    // Removes what an interrupted earlier run may have left, which would be loaded and spoil the
    // bake count.
    std::filesystem::remove_all(dir);
    nav.cacheDir = dir;
    nav.ClearCache();
    const int bakes = nav.bakes;
    // Gives this level a shape of its own, different from the plain floor and wall.
    Box("Crate", {4, 0.5f, 3}, {1, 1, 1});
    NavMeshPath baked, kept;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, baked));
    EXPECT_EQ(nav.bakes, bakes + 1);
    // Clearing the cache and dropping the current mesh leaves only the files on disk, as in a
    // newly started program. The second path must then come without raising the bake count.
    nav.ClearCache();
    nav.Drop();
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, kept));
    EXPECT_EQ(nav.bakes, bakes + 1);
    EXPECT_EQ(kept.corners, baked.corners);
    // NavWorld outlives this test, so the directory is unset to keep later tests from using it.
    nav.cacheDir.clear();
    std::filesystem::remove_all(dir);
}

TEST_F(AgentTest, TheMeshIsCachedPerLevelGeometry) {
    NavWorld& nav = NavWorld::Get();
    ASSERT_TRUE(NavMesh::hasMesh());
    int bakes = nav.bakes;  // the cache outlives engines: earlier tests may have filled it
    static int runs = 0;    // a shed of a size no earlier run has baked
    // Sizes run 2.01, 2.02 and so on, so repeating the test in one process still needs exactly one
    // new bake for the shed.
    float side = 2 + 0.01f * float(++runs);
    GameObject* shed = Box("Shed", {5, 1, 5}, {side, 2, side})->gameObject();
    ASSERT_TRUE(NavMesh::hasMesh());
    EXPECT_EQ(nav.bakes, bakes + 1);
    // With the shed gone and the wall hidden, the floor alone is left.
    Object::DestroyImmediate(shed);
    wall->gameObject()->SetActive(false);
    ASSERT_TRUE(NavMesh::hasMesh());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.corners.size(), 2u);  // straight through where the wall was
    // Taken after the mesh without the wall is ready, because that mesh may have been baked here
    // or found in the cache.
    int withoutWall = nav.bakes;
    wall->gameObject()->SetActive(true);
    ASSERT_TRUE(NavMesh::hasMesh());
    EXPECT_EQ(nav.bakes, withoutWall);  // the first mesh again, from the cache
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners.size(), 2u);
    EXPECT_GT(path.Length(), 12.0f);
}

// The last argument is the search distance: a point 1 m above the floor is within 2 m of the mesh,
// one 5 m above is not.
TEST_F(AgentTest, SamplePositionFindsTheNearestMeshPoint) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({2, 1, 2}, hit, 2));
    EXPECT_NEAR(hit.position.y, 0, 0.25f);
    EXPECT_FALSE(NavMesh::SamplePosition({2, 5, 2}, hit, 2));
}

TEST_F(AgentTest, ALevelWithNothingToWalkOnHasNoMeshAndSaysSo) {
    // Destroyed at once, so no geometry is left when the agent is added and looks for a mesh.
    Object::DestroyImmediate(GameObject::Find("Floor"));
    Object::DestroyImmediate(wall->gameObject());
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(LogSink::Get().Contains("Navigation: no mesh for this level"));
    Seconds(0.5f);  // the crowd has nothing to do, and does not try again every step
    EXPECT_EQ(
        LogSink::Get().Count("Navigation: no mesh for this level: no static geometry to walk on"),
        1);
}

// A 20 km strip would ask the one heightfield for tens of millions of cells and bake for
// minutes inside a frame; it is refused at once instead.
TEST_F(AgentTest, ALevelTooLargeToBakeHasNoMeshAndSaysWhy) {
    // Runs from x = 0 to 20000, while the floor starts at -10; together they give the 20010 m by
    // 20 m in the message.
    Box("Strip", {10000, -0.5f, 0}, {20000, 1, 2});
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(LogSink::Get().Contains(
        "Navigation: no mesh for this level: the level is 20010 x 20 m, 4468900 cells to bake, "
        "at most 1048576"))
        << LogSink::Get().Lines().back();
}

TEST_F(AgentTest, AKinematicBodyOnTheAgentMovesWithIt) {
    ASSERT_TRUE(NavMesh::hasMesh());
    int bakes = NavWorld::Get().bakes;
    NavMeshAgent* agent = Agent({-8, 0, -5});
    auto* capsule = agent->gameObject()->AddComponent<CapsuleCollider>();
    capsule->center = {0, 1, 0};
    agent->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
    Seconds(2);
    RaycastHit hit;
    Vector3 at = agent->transform()->position();
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 1, -3), {0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.collider.get(), capsule);
    EXPECT_EQ(NavWorld::Get().bakes, bakes);
}

// The crowd outgrows its first size: every agent gets onto the mesh, and one that was walking
// when the crowd grew walks on to where it was going.
TEST_F(AgentTest, ACrowdLargerThanItsFirstSizeHoldsEveryAgent) {
    NavMeshAgent* walker = Agent({-8, 0, -8});
    ASSERT_TRUE(walker->SetDestination({8, 0, -8}));
    Seconds(0.1f);
    std::vector<NavMeshAgent*> crowd;
    // Rows of 26, 0.7 m apart, fill x from -9 to 8.5; 700 agents take 27 rows, from z = 0.5 to
    // 9.6. The walker stays on the other side at z = -8, clear of them.
    for (int i = 0; i < 700; ++i)
        crowd.push_back(Agent({-9 + 0.7f * float(i % 26), 0, 0.5f + 0.35f * float(i / 26)}));
    for (NavMeshAgent* a : crowd) ASSERT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(LogSink::Get().Contains("stays off the mesh"));
    EXPECT_TRUE(walker->hasPath());
    Seconds(8);
    EXPECT_LT(glm::length(walker->transform()->position() - Vector3(8, 0, -8)), 0.5f);
}

// Far from the main camera an agent steers without sampling round others; near it, as set.
TEST_F(AgentTest, AvoidanceIsSampledOnlyWithinReachOfTheMainCamera) {
    GameObject* eye = GameObject::Create("Eye");
    // The tag makes this camera the main one that the distance is measured from.
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    NavMeshAgent* agent = Agent({0, 0, -5});
    auto sampled = [] {
        // The test adds a single agent, so it is the one in slot 0 of the crowd.
        const dtCrowdAgent* a = NavWorld::Get().crowd()->getAgent(0);
        return (a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
    };
    const struct {
        Vector3 camera;
        bool sampled;
    } cases[] = {{{0, 2, 0}, true}, {{120, 2, 0}, false}, {{71, 2, 0}, false}, {{69, 2, 0}, true}};
    // The agent stands at x = 0, so 69 and 71 bracket the reach closely. The order goes near, far,
    // far, near, so sampling must also come back on when the camera returns.
    for (const auto& c : cases) {
        eye->transform()->SetPosition(c.camera);
        // The flag is read after some frames, which give the crowd time to react to the camera's
        // new place.
        Seconds(0.1f);
        EXPECT_EQ(sampled(), c.sampled) << "camera at x " << c.camera.x;
    }
    ASSERT_TRUE(agent->isOnNavMesh());
}

// Far from the main camera an agent steers without sampling round others, and still walks a
// long path across a field of pillars, which the crowd finds over several steps, to its goal.
TEST_F(AgentTest, AFarAgentGetsItsLongPathAndWalksIt) {
    // A field of pillars: a mesh of many polygons, and a path the crowd finds in several steps.
    Box("Field", {0, -0.5f, 0}, {64, 1, 64});
    for (int x = -27; x <= 27; x += 3)
        for (int z = -27; z <= 27; z += 3) Box("Pillar", Vector3(x, 1, z), {0.5f, 2, 0.5f});
    GameObject* eye = GameObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({300, 2, 0});
    NavMeshAgent* agent = Agent({-30, 0, -30});
    ASSERT_TRUE(agent->isOnNavMesh());
    Seconds(0.2f);
    const Vector3 goal(30, 0, 28.5f);
    ASSERT_TRUE(agent->SetDestination(goal));
    Seconds(1);
    EXPECT_FALSE(agent->pathPending());
    const float length = agent->remainingDistance();
    EXPECT_GT(length, 70.0f);
    Seconds(2 * length / agent->speed);  // round the pillars it goes slower
    EXPECT_LT(glm::length(agent->transform()->position() - goal), 0.5f);
}

}  // namespace nav_test
