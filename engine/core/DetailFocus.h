#pragma once
// Where full detail is kept: within kFullDetail metres of the main camera. Things farther out
// (steering round other agents, the poses of kinematic bodies) may be simplified, as nobody
// sees the difference there. Every level of ordinary size lies within the range; the band
// keeps something on the edge from switching back and forth each step.
#include <cstdint>

#include "engine/core/Camera.h"
#include "engine/core/Object.h"  // Ref

namespace engine {

class DetailFocus {
public:
    static constexpr float kFullDetail = 70, kBand = 3;  // m
    // Farther out, what follows a soldier (his crowd agent, the poses of his hit zones) is
    // brought up to date on one step in this many.
    static constexpr uint32_t kFarStride = 4;

    // Looks for the main camera again now and then (it may change, as in a cut scene: the
    // search walks every object, too slow for each step); the point full detail is measured
    // from this step, or null without a camera.
    const Vector3* Find();
    // The point found by the last Find, or null.
    const Vector3* At() const { return has_ ? &at_ : nullptr; }
    // Whether `at` is out of full detail, given whether it was last time.
    bool Far(const Vector3& at, bool wasFar) const {
        return has_ && glm::distance(at, at_) > (wasFar ? kFullDetail : kFullDetail + kBand);
    }
    void Forget();

private:
    static constexpr int kSearchSteps = 250;
    Ref<Camera> camera_;
    Vector3 at_{0, 0, 0};
    bool has_ = false;
    int search_ = 0;  // steps until the camera is looked for again
};

}  // namespace engine
