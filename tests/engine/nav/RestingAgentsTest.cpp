// Two crowds on the same mesh with the same agents, one stepped with the avoidance of its
// resting agents left out and its agents standing alone out of the step, must stay the same
// bit for bit.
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
        // Two guards a metre apart at their posts, alone until the walker passes them close.
        add({3, 0, -1.1f}, 3.5f, {3, 0, -1});
        add({3, 0, -2.1f}, 3.5f, {3, 0, -2});
        return crowd;
    }
    static void Stand(dtCrowd& crowd) {
        for (int i : {1, 2, 3, 5, 6}) crowd.resetMoveTarget(i);
        dtCrowdAgentParams p = crowd.getAgent(4)->params;
        p.maxSpeed = 4.5f;
        p.updateFlags = 0;  // straight on, into the one standing there
        crowd.updateAgentParameters(4, &p);
        Send(crowd, 4, {8, 0, 0.5f});
    }
};

TEST_F(RestingAgentsTest, LeavingOutTheirAvoidanceAndTheLoneOnesChangesNoStep) {
    constexpr int kAgents = 7;
    Crowd plain = MakeCrowd(), skipping = MakeCrowd();
    RestingAgents resting;
    bool left[kAgents] = {}, out[kAgents] = {};
    int outAfterPassing = 0;
    Vector3 stood(0, 0, 0);
    for (int step = 0; step < 400; ++step) {
        if (step == 100) {
            Stand(*plain);
            Stand(*skipping);
            const float* at = plain->getAgent(3)->npos;
            stood = Vector3(at[0], at[1], at[2]);
        }
        resting.Leave(*skipping, *NavWorld::Get().query());
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = skipping->getAgent(i);
            left[i] = left[i] || !(a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
            out[i] = out[i] || !a->active;
            if (step > 300 && i >= 5 && !a->active) ++outAfterPassing;
        }
        if (step == 100) left[3] = false;  // from now on the walker comes
        skipping->update(0.02f, nullptr);
        resting.Restore(*skipping, 0.02f);
        plain->update(0.02f, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = plain->getAgent(i);
            const dtCrowdAgent* b = skipping->getAgent(i);
            // Bit for bit, but for the planned velocity, which is worked out afresh in every
            // step: left out, avoidance leaves a zero where it would have made a minus zero.
            const auto same = [&](const float* x, const float* y, size_t n) {
                return std::memcmp(x, y, n * sizeof(float)) == 0;
            };
            ASSERT_TRUE(same(a->npos, b->npos, 3) && same(a->vel, b->vel, 3) &&
                        same(a->dvel, b->dvel, 3) &&
                        Vector3(a->nvel[0], a->nvel[1], a->nvel[2]) ==
                            Vector3(b->nvel[0], b->nvel[1], b->nvel[2]) &&
                        same(a->corridor.getPos(), b->corridor.getPos(), 3) &&
                        same(&a->targetReplanTime, &b->targetReplanTime, 1) &&
                        a->corridor.getFirstPoly() == b->corridor.getFirstPoly())
                << "agent " << i << ", step " << step;
            ASSERT_EQ(a->params.updateFlags, b->params.updateFlags);  // restored
            ASSERT_EQ(a->active, b->active);
        }
    }
    // The held one and the standing ones were left out; the one on the walker's way too until
    // it came near, when it stepped aside, in both crowds alike.
    EXPECT_TRUE(left[0]);
    EXPECT_TRUE(left[1]);
    EXPECT_TRUE(left[3]);
    const float* at = plain->getAgent(3)->npos;
    EXPECT_GT(glm::length(Vector3(at[0], at[1], at[2]) - stood), 0.05f);
    // The lone standing ones were out of steps, the two guards again once the walker had gone.
    EXPECT_TRUE(out[1] && out[2] && out[5] && out[6]);
    EXPECT_GT(outAfterPassing, 0);
}

}  // namespace nav_test
