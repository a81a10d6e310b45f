#pragma once
// The run's one seeded generator. Same seed, same sequence, on every machine.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Random {
    static void InitState(uint64_t seed);
    static uint32_t NextU32();
    // [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
};

}  // namespace engine
