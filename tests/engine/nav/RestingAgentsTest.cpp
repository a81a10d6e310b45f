// Two crowds on the same mesh with the same agents, one stepped with the avoidance of its
// resting agents left out, must stay the same bit for bit.
#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/RestingAgents.h"
#include "engine/physics/BoxCollider.h"

namespace nav_test {

using namespace engine;

struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using Crowd = std::unique_ptr<dtCrowd, CrowdFree>;

// A 20 m square floor with a crate in it.
struct RestingAgentsTest : ::testing::Test {
    Engine engine;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        engine.StartRun(1);
        Box({0, -0.5f, 0}, {20, 1, 20});
        Box({4, 0.8f, 4}, {1.6f, 1.6f, 1.6f});
        ASSERT_TRUE(NavMesh::Bake());
    }
    static void Box(const Vector3& at, const Vector3& size) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->size = size;
    }

    static void Send(dtCrowd& crowd, int agent, const Vector3& goal) {
        dtPolyRef ref;
        Vector3 onMesh;
        NavWorld::Get().Nearest(goal, NavWorld::kTargetReach, ref, onMesh);
        crowd.requestMoveTarget(agent, ref, &onMesh.x);
    }

    // One held still on its path; three that walk a step and stop there without a path (alone,
    // against the crate, and on the way of the fifth, which sets off once they stand).
    static Crowd MakeCrowd() {
        Crowd crowd(dtAllocCrowd());
        crowd->init(16, 2.0f, NavWorld::Get().mesh());
        auto add = [&](Vector3 at, float speed, const Vector3& goal) {
            dtCrowdAgentParams p;
            std::memset(&p, 0, sizeof(p));
            p.radius = 0.4f;
            p.height = 1.8f;
            p.maxAcceleration = 60;
            p.maxSpeed = speed;
            p.collisionQueryRange = 4.8f;
            p.pathOptimizationRange = 12;
            p.separationWeight = 2;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                            DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                            DT_CROWD_OBSTACLE_AVOIDANCE;
            p.obstacleAvoidanceType = 1;
            Send(*crowd, crowd->addAgent(&at.x, &p), goal);
        };
        add({-6, 0, 6}, 0, {-8, 0, -8});
        add({-6, 0, -3}, 3.5f, {-6, 0, -2});
        add({4, 0, 1.5f}, 3.5f, {4, 0, 2.75f});
        add({-1, 0, 0.5f}, 3.5f, {0, 0, 0.5f});
        add({-8, 0, 0.5f}, 0, {-8, 0, 0.5f});
        return crowd;
    }
    static void Stand(dtCrowd& crowd) {
        for (int i = 1; i <= 3; ++i) crowd.resetMoveTarget(i);
        dtCrowdAgentParams p = crowd.getAgent(4)->params;
        p.maxSpeed = 4.5f;
        p.updateFlags = 0;  // straight on, into the one standing there
        crowd.updateAgentParameters(4, &p);
        Send(crowd, 4, {8, 0, 0.5f});
    }
};

TEST_F(RestingAgentsTest, LeavingOutTheirAvoidanceChangesNoStep) {
    Crowd plain = MakeCrowd(), skipping = MakeCrowd();
    RestingAgents resting;
    bool left[5] = {};
    Vector3 stood(0, 0, 0);
    for (int step = 0; step < 400; ++step) {
        if (step == 100) {
            Stand(*plain);
            Stand(*skipping);
            const float* at = plain->getAgent(3)->npos;
            stood = Vector3(at[0], at[1], at[2]);
        }
        resting.Leave(*skipping);
        for (int i = 0; i < 5; ++i)
            left[i] = left[i] ||
                      !(skipping->getAgent(i)->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
        if (step == 100) left[3] = false;  // from now on the walker comes
        skipping->update(0.02f, nullptr);
        resting.Restore(*skipping);
        plain->update(0.02f, nullptr);
        for (int i = 0; i < 5; ++i) {
            const dtCrowdAgent* a = plain->getAgent(i);
            const dtCrowdAgent* b = skipping->getAgent(i);
            ASSERT_EQ(std::memcmp(a->npos, b->npos, sizeof(a->npos)), 0)
                << "agent " << i << ", step " << step;
            ASSERT_EQ(std::memcmp(a->vel, b->vel, sizeof(a->vel)), 0)
                << "agent " << i << ", step " << step;
            ASSERT_EQ(a->params.updateFlags, b->params.updateFlags);  // restored
        }
    }
    // The held one and the standing ones were left out; the one on the walker's way too until
    // it came near, when it stepped aside, in both crowds alike.
    EXPECT_TRUE(left[0]);
    EXPECT_TRUE(left[1]);
    EXPECT_TRUE(left[3]);
    const float* at = plain->getAgent(3)->npos;
    EXPECT_GT(glm::length(Vector3(at[0], at[1], at[2]) - stood), 0.05f);
}

}  // namespace nav_test
