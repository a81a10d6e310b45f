#include "engine/nav/FarAgents.h"

#include <DetourCommon.h>

namespace engine {

namespace {
constexpr uint32_t kStride = DetailFocus::kFarStride;
}  // namespace

void FarAgents::Leave(dtCrowd& crowd, const std::vector<int>& far, uint32_t step) {
    out_.clear();
    long_.clear();
    for (int i : far) {
        dtCrowdAgent* a = crowd.getEditableAgent(i);
        // A velocity asked for by the game is no top speed to scale.
        if (!a->active || a->state != DT_CROWDAGENT_STATE_WALKING ||
            a->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
            continue;
        if ((step + uint32_t(i)) % kStride != 0) {
            out_.push_back(i);
            a->active = false;
            continue;
        }
        long_.push_back({i, a->params.maxSpeed, a->params.maxAcceleration});
        a->params.maxSpeed *= float(kStride);
        // Four steps' change of velocity in one, on a velocity four times as large.
        a->params.maxAcceleration *= float(kStride * kStride);
        dtVscale(a->vel, a->vel, float(kStride));
    }
}

void FarAgents::Restore(dtCrowd& crowd, float dt) {
    for (int i : out_) {
        dtCrowdAgent* a = crowd.getEditableAgent(i);
        a->active = true;
        a->targetReplanTime += dt;  // as the step does for every walking agent
    }
    constexpr float kOne = 1.0f / float(kStride);
    for (const Long& l : long_) {
        dtCrowdAgent* a = crowd.getEditableAgent(l.index);
        a->params.maxSpeed = l.maxSpeed;
        a->params.maxAcceleration = l.maxAcceleration;
        dtVscale(a->vel, a->vel, kOne);
        dtVscale(a->dvel, a->dvel, kOne);
        dtVscale(a->nvel, a->nvel, kOne);
        a->desiredSpeed *= kOne;
    }
    out_.clear();
    long_.clear();
}

}  // namespace engine
