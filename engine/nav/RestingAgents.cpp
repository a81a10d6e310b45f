#include "engine/nav/RestingAgents.h"

#include <DetourCommon.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

bool Zero(const float* v) {
    return v[0] == 0 && v[1] == 0 && v[2] == 0;
}

int CellAlong(float v, float size) {
    return int(std::floor(v / size));
}

// Ordered as the cells are, row by row (the sign bits flipped, so that -1 comes before 0):
// a row's neighbouring cells are neighbours in the sorted list too.
uint64_t CellKey(int x, int z) {
    return (uint64_t(uint32_t(x) ^ 0x80000000u) << 32) | (uint32_t(z) ^ 0x80000000u);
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

// No path, and nothing moving it or about to.
bool Still(const dtCrowdAgent& a) {
    return a.active && a.state == DT_CROWDAGENT_STATE_WALKING &&
           a.targetState == DT_CROWDAGENT_TARGET_NONE && Zero(a.vel) && Zero(a.dvel) &&
           Zero(a.nvel);
}

}  // namespace

template <typename Visit>
bool RestingAgents::Around(const float* at, Visit&& visit) const {
    // A query range is at most a cell, so an agent in it is in this cell or one next to it.
    const int cx = CellAlong(at[0], cell_), cz = CellAlong(at[2], cell_);
    for (int x = cx - 1; x <= cx + 1; ++x) {
        const uint64_t last = CellKey(x, cz + 1);
        auto it = std::lower_bound(nearby_.begin(), nearby_.end(),
                                   std::make_pair(CellKey(x, cz - 1), INT_MIN));
        for (; it != nearby_.end() && it->first <= last; ++it)
            if (!visit(it->second)) return false;
    }
    return true;
}

void RestingAgents::Leave(dtCrowd& crowd, dtNavMeshQuery& query) {
    left_.clear();
    out_.clear();
    nearby_.clear();
    const int count = crowd.getAgentCount();
    cell_ = 1;
    for (int i = 0; i < count; ++i) {
        const dtCrowdAgent* a = crowd.getAgent(i);
        if (a->active) cell_ = std::max(cell_, a->params.collisionQueryRange);
    }
    for (int i = 0; i < count; ++i) {
        const dtCrowdAgent* a = crowd.getAgent(i);
        if (!a->active) continue;
        nearby_.emplace_back(CellKey(CellAlong(a->npos[0], cell_), CellAlong(a->npos[2], cell_)),
                             i);
    }
    std::sort(nearby_.begin(), nearby_.end());
    // Decided on the crowd as it stands, before anybody is taken out.
    for (int i = 0; i < count; ++i)
        if (Alone(crowd, i, query)) out_.push_back(i);
    for (int i = 0; i < count; ++i) {
        dtCrowdAgent* a = crowd.getEditableAgent(i);
        if (!a->active || !(a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) ||
            !AtRest(crowd, *a))
            continue;
        a->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        left_.push_back(i);
    }
    for (int i : out_) crowd.getEditableAgent(i)->active = false;
}

void RestingAgents::Restore(dtCrowd& crowd, float dt) {
    for (int i : out_) {
        dtCrowdAgent* a = crowd.getEditableAgent(i);
        a->active = true;
        a->targetReplanTime += dt;  // as the step does for every walking agent
    }
    for (int i : left_)
        crowd.getEditableAgent(i)->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    left_.clear();
    out_.clear();
    const int count = crowd.getAgentCount();
    after_.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        std::memcpy(after_[i].at, crowd.getAgent(i)->npos, sizeof(Spot::at));
}

bool RestingAgents::AtRest(dtCrowd& crowd, const dtCrowdAgent& a) const {
    if (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        return false;
    // On a path the crowd sets the agent's speed to its top speed before avoidance runs.
    if (a.targetState != DT_CROWDAGENT_TARGET_NONE) return a.params.maxSpeed == 0;
    // Without one it keeps the speed of its last path, and could step aside.
    if (!Zero(a.vel) || !Zero(a.dvel) || WallsRenewed(a) || WallWithin(a, a.params.radius))
        return false;
    // No agent in its query range moving.
    const float reach = dtSqr(a.params.collisionQueryRange + 0.01f);
    return Around(a.npos, [&](int j) {
        const dtCrowdAgent* b = crowd.getAgent(j);
        return Zero(b->vel) || dtVdist2DSqr(a.npos, b->npos) > reach;
    });
}

bool RestingAgents::Alone(dtCrowd& crowd, int i, dtNavMeshQuery& query) const {
    dtCrowdAgent& a = *crowd.getEditableAgent(i);
    if (!Still(a) || size_t(i) >= after_.size() ||
        std::memcmp(a.npos, after_[size_t(i)].at, sizeof(Spot::at)) || WallsRenewed(a))
        return false;
    const float reach = dtSqr(cell_ + 0.01f);
    const bool clear = Around(a.npos, [&](int j) {
        if (j == i) return true;
        const dtCrowdAgent* b = crowd.getAgent(j);
        const float d = dtVdist2DSqr(a.npos, b->npos);
        if (d > reach) return true;
        return Still(*b) && d > dtSqr(a.params.radius + b->params.radius + 0.01f);
    });
    // Last, as it costs the most: walls that would be fetched again.
    return clear && a.boundary.isValid(&query, crowd.getFilter(a.params.queryFilterType));
}

}  // namespace engine
