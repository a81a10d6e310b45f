/*
 * Adds up game time each frame and places the camera from the total alone, so a view depends on
 * elapsed and not on the frames before it.
 */
#include "game/mission/CutSceneFlyover.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

using engine::Vector3;

void CutSceneFlyover::Describe(engine::TypeInfo<CutSceneFlyover>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, FLYOVER_FIELDS);
}

void CutSceneFlyover::Sample(const std::vector<Vector3>& points, const std::vector<Vector3>& lookAt,
                             float seconds, float t, Vector3& position, Vector3& target) {
    // Points without a partner in the other list are ignored.
    const size_t n = std::min(points.size(), lookAt.size());
    if (n == 0) {
        position = target = Vector3(0, 0, 0);
        return;
    }
    const float legs = float(n - 1);
    // Every leg takes equal time, whatever its length. With four points over 33 s, 13.75 s gives
    // 1.25: a quarter into the second leg, eased to about 0.16. A duration of zero or less goes
    // straight to the last view.
    const float along = seconds > 0 ? std::clamp(t / seconds, 0.0f, 1.0f) * legs : legs;
    const size_t i = std::min(size_t(along), n - 1);
    const size_t j = std::min(i + 1, n - 1);
    const float u = along - float(i);
    const float eased = u * u * (3.0f - 2.0f * u);
    position = glm::mix(points[i], points[j], eased);
    target = glm::mix(lookAt[i], lookAt[j], eased);
}

void CutSceneFlyover::Start() { Place(); }

void CutSceneFlyover::LateUpdate() {
    elapsed += engine::Time::deltaTime;
    Place();
}

void CutSceneFlyover::Place() {
    Vector3 position, target;
    Sample(points, lookAt, seconds, elapsed, position, target);
    engine::Transform* t = transform();
    t->SetPosition(position);
    const Vector3 ahead = target - position;
    // A target on top of the camera gives no direction to normalise, so the last rotation is kept.
    if (glm::length(ahead) > 1e-4f) t->SetRotation(engine::LookRotation(glm::normalize(ahead)));
}

}  // namespace game
