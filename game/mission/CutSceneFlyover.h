#pragma once
// The opening cut scene's own camera: flies through authored points over the mission's map,
// looking at an authored spot at each, eased from one to the next over `seconds` of game
// time, then holds the last view. It stands under the cut-scene object, so it goes when the
// cut scene ends or is skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace game {

#define FLYOVER_FIELDS(X)                                                     \
    X(std::vector<engine::Vector3>, points, {})                               \
    X(std::vector<engine::Vector3>, lookAt, {})                               \
    X(float, seconds, 33.0f) /* game time from the first point to the last */ \
    X(float, elapsed, 0.0f)  /* game time flown so far */

class CutSceneFlyover : public engine::Behaviour {
public:
    ENGINE_TYPE(CutSceneFlyover);

    // The flight, in world space: where the camera is and what it looks at, point by point.
    ENGINE_FIELDS(FLYOVER_FIELDS)

    void Start() override;
    void LateUpdate() override;

    // Position and look target at `t` seconds into a flight; eased at each point, so the
    // camera slows into every view and away from it. Empty lists give the origin.
    static void Sample(const std::vector<engine::Vector3>& points,
                       const std::vector<engine::Vector3>& lookAt, float seconds, float t,
                       engine::Vector3& position, engine::Vector3& target);

private:
    void Place();
};

}  // namespace game
