#pragma once
// Agents whose obstacle avoidance can be left out of a crowd step without changing the step.
// Sampling velocities round the neighbours and walls is most of what an agent costs, and a
// soldier standing at his post or shooting from where he stands would pay it on every step
// to be told to stay where he is.
//
// Avoidance picks the sampled velocity of least penalty, and the sample at zero comes first,
// so it answers zero, which is then the desired velocity as well, for an agent that
//   - is held still on its path (speed 0): every sample is zero; or
//   - has no path and stands (velocity and desired velocity exactly zero), with no agent in
//     its query range moving and no wall within its radius: every other sample costs more.
// With avoidance off the crowd takes the desired velocity instead: the same zero.
//
// An agent standing alone steps out of the crowd's step altogether: it has no path, does not
// move (velocity, desired and planned velocity zero), stands where the last step left it with
// its walls still good, and every agent in reach of it (within the largest query range, where
// another could count it as a neighbour) stands still too and keeps clear of it. Such a step
// leaves it as it is but for the time since its last path, which is added by hand; and it
// changes nothing for the others: without a path nobody separates from or avoids anybody, and
// a neighbour kept clear of counts in no collision. A guard at his post costs the crowd nothing.
#include <DetourCrowd.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class RestingAgents {
public:
    // Before a step of `crowd`: turns avoidance off for every agent at rest as above, and
    // takes those standing alone out of the step. `query` is one on the crowd's mesh.
    void Leave(dtCrowd& crowd, dtNavMeshQuery& query);
    // After the step of `dt` seconds: every agent as it was.
    void Restore(dtCrowd& crowd, float dt);

private:
    struct Spot {
        float at[3];
    };
    bool AtRest(dtCrowd& crowd, const dtCrowdAgent& agent) const;
    bool Alone(dtCrowd& crowd, int agent, dtNavMeshQuery& query) const;
    // Calls `visit(index)` for every active agent in the cells around `at`, until it says no.
    template <typename Visit>
    bool Around(const float* at, Visit&& visit) const;

    float cell_ = 1;                                // m: the largest query range
    std::vector<std::pair<uint64_t, int>> nearby_;  // the active agents, by cell
    std::vector<Spot> after_;                       // where each agent stood after the last step
    std::vector<int> left_;                         // agents whose avoidance is off
    std::vector<int> out_;                          // agents out of the step
};

}  // namespace engine
