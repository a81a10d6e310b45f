#pragma once
// The level the physics and navigation benchmarks run on: a 100 m × 100 m floor with 2,000
// static boxes of random size (0.4–1.6 m across, 0.5–3 m high) and heading in city blocks
// between 3 m streets, optionally 50 kinematic capsule characters and some dynamic boxes.
// Built the same way every time (a fixed seed).
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace bench {

struct BenchLevel {
    struct Options {
        int boxes = 2000;
        int characters = 50;
        int dynamicBodies = 0;
    };
    explicit BenchLevel(const Options& options);
    ~BenchLevel();

    // A point on the floor (y = 0) from the level's own sequence of random numbers.
    engine::Vector3 RandomPoint(float margin = 2.0f);
    float Random01();

    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::Rigidbody*> characters;
    std::vector<engine::Rigidbody*> bodies;
    uint32_t seed = 12345;
};

}  // namespace bench
