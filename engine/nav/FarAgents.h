#pragma once
// Agents out of full detail (engine/core/DetailFocus.h) take one crowd step in four, each as
// long as four: the same paths at the same speeds, for a quarter of the work. They already
// steer without sampling round the others there, and their hit zones come to the physics on
// one step in four as well (engine/physics/RegistryBodies.cpp, `OffTurn`): far off, a soldier
// is brought up to date in jumps, which nobody that far away can tell.
//
// A long step is a step of the agent from four times its velocity, at four times its top speed
// and sixteen times its acceleration (four steps' change on a four times larger velocity).
// Afterwards the velocities are brought back to those of one step, so that the game reads them
// as ever and the next long step starts from them. Off its turn an agent is out of the step, as
// one at rest is (RestingAgents.h), with its time since its last path kept running by hand.
#include <DetourCrowd.h>

#include <cstdint>
#include <vector>

#include "engine/core/DetailFocus.h"

namespace engine {

class FarAgents {
public:
    // Before step number `step` of `crowd`: of the far agents (`far`, by index) still in it,
    // those whose turn it is not step out, and those whose turn it is take a long step.
    void Leave(dtCrowd& crowd, const std::vector<int>& far, uint32_t step);
    // After the step of `dt` seconds: every agent as it was, the long steps' velocities
    // brought back to one step's.
    void Restore(dtCrowd& crowd, float dt);

private:
    struct Long {
        int index;
        float maxSpeed, maxAcceleration;
    };
    std::vector<int> out_;
    std::vector<Long> long_;
};

}  // namespace engine
