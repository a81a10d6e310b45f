#pragma once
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

}  // namespace game
