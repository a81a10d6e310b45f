#pragma once
// The answer of a path query: the corners to walk through, start and end included.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float Length() const {
        float total = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            total += glm::length(corners[i] - corners[i - 1]);
        return total;
    }
};

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
    bool hit = false;
};

}  // namespace engine
