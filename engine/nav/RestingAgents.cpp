#include "engine/nav/RestingAgents.h"

#include <DetourCommon.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

bool Zero(const float* v) {
    return v[0] == 0 && v[1] == 0 && v[2] == 0;
}

int CellAlong(float v, float size) {
    return int(std::floor(v / size));
}

uint64_t CellKey(int x, int z) {
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(z);
}

// The crowd fetches an agent's walls anew once it has gone a quarter of its query range from
// where it last fetched them (or when it never has): then the walls it holds now are not the
// ones avoidance will meet.
bool WallsRenewed(const dtCrowdAgent& a) {
    const float renew = a.params.collisionQueryRange * 0.25f;
    return !(dtVdist2DSqr(a.npos, a.boundary.getCenter()) <= dtSqr(renew));
}

bool WallWithin(const dtCrowdAgent& a, float reach) {
    for (int i = 0; i < a.boundary.getSegmentCount(); ++i) {
        const float* s = a.boundary.getSegment(i);
        float t;
        if (dtDistancePtSegSqr2D(a.npos, s, s + 3, t) < dtSqr(reach)) return true;
    }
    return false;
}

}  // namespace

void RestingAgents::Leave(dtCrowd& crowd) {
    left_.clear();
    movers_.clear();
    moverAt_.clear();
    const int count = crowd.getAgentCount();
    cell_ = 1;
    for (int i = 0; i < count; ++i) {
        const dtCrowdAgent* a = crowd.getAgent(i);
        if (a->active) cell_ = std::max(cell_, a->params.collisionQueryRange);
    }
    for (int i = 0; i < count; ++i) {
        const dtCrowdAgent* a = crowd.getAgent(i);
        if (!a->active || Zero(a->vel)) continue;
        const uint64_t key = CellKey(CellAlong(a->npos[0], cell_), CellAlong(a->npos[2], cell_));
        movers_.emplace_back(key, int(moverAt_.size()));
        moverAt_.push_back(a->npos);
    }
    std::sort(movers_.begin(), movers_.end());
    for (int i = 0; i < count; ++i) {
        dtCrowdAgent* a = crowd.getEditableAgent(i);
        if (!a->active || !(a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) || !AtRest(*a))
            continue;
        a->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        left_.push_back(i);
    }
}

void RestingAgents::Restore(dtCrowd& crowd) {
    for (int i : left_)
        crowd.getEditableAgent(i)->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    left_.clear();
}

bool RestingAgents::AtRest(const dtCrowdAgent& a) const {
    if (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        return false;
    // On a path the crowd sets the agent's speed to its top speed before avoidance runs.
    if (a.targetState != DT_CROWDAGENT_TARGET_NONE) return a.params.maxSpeed == 0;
    // Without one it keeps the speed of its last path, and could step aside.
    return Zero(a.vel) && Zero(a.dvel) && !WallsRenewed(a) && !WallWithin(a, a.params.radius) &&
           !MoverWithin(a.npos, a.params.collisionQueryRange);
}

bool RestingAgents::MoverWithin(const float* at, float range) const {
    // The range is at most a cell, so a mover in it is in the agent's cell or one next to it.
    const int cx = CellAlong(at[0], cell_), cz = CellAlong(at[2], cell_);
    const float reach = dtSqr(range + 0.01f);
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int z = cz - 1; z <= cz + 1; ++z) {
            const uint64_t key = CellKey(x, z);
            auto it =
                std::lower_bound(movers_.begin(), movers_.end(), std::make_pair(key, INT_MIN));
            for (; it != movers_.end() && it->first == key; ++it)
                if (dtVdist2DSqr(at, moverAt_[size_t(it->second)]) <= reach) return true;
        }
    return false;
}

}  // namespace engine
