#pragma once
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace game {

// The unit direction from `from` to `to`; zero when the two points coincide, so a push or a
// ray built on it does nothing rather than going off as not-a-number.
inline engine::Vector3 SafeDirection(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : engine::Vector3(0, 0, 0);
}

// Degrees from `ahead` round to `toward` on the ground, positive to the right (our world is
// left-handed, +X right of +Z), in (-180, 180]; 0 when either has no ground length.
inline float DegreesRightOf(const engine::Vector3& ahead, const engine::Vector3& toward) {
    const float cross = ahead.z * toward.x - ahead.x * toward.z;
    const float dot = ahead.x * toward.x + ahead.z * toward.z;
    if (std::fabs(cross) < 1e-9f && std::fabs(dot) < 1e-9f) return 0;
    return std::atan2(cross, dot) * engine::Mathf::Rad2Deg;
}

}  // namespace game
