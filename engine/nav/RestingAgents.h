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
#include <DetourCrowd.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class RestingAgents {
public:
    // Turns avoidance off for this step for every agent of `crowd` that is at rest as above.
    void Leave(dtCrowd& crowd);
    // Turns it on again for them, after the step.
    void Restore(dtCrowd& crowd);

private:
    bool AtRest(const dtCrowdAgent& agent) const;
    bool MoverWithin(const float* at, float range) const;

    float cell_ = 1;                                // m: the largest query range
    std::vector<std::pair<uint64_t, int>> movers_;  // agents moving, by cell
    std::vector<const float*> moverAt_;             // their positions
    std::vector<int> left_;                         // agents whose avoidance is off
};

}  // namespace engine
