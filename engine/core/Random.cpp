/*
 * Turns one seed into a repeatable stream of integers, floats and points. InitState fills the
 * shared state, and every draw advances it through NextU32. Results therefore depend on call
 * order: one extra draw shifts those that follow.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// xoshiro128** seeded through splitmix64: small, fast and identical everywhere.
uint32_t s[4] = {1, 2, 3, 4};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    // Each call advances x, so a and b differ and the state cannot be all zero, where the
    // generator would stick.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s[0] = uint32_t(a);
    s[1] = uint32_t(a >> 32);
    s[2] = uint32_t(b);
    s[3] = uint32_t(b >> 32);
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // Scales the draw by the span and keeps the high half: in Range(1, 7) a draw of 0x80000000
    // gives 3, hence 4.
    return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

// Keeps the top 24 bits, which a float holds exactly; the largest, 16777215, gives 1.
float Random::value() { return float(NextU32() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * value();
}

Vector3 Random::insideUnitSphere() {
    while (true) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    while (true) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    while (true) {
        Vector3 p = insideUnitSphere();
        float len = glm::length(p);
        // Avoids dividing by a length at or near zero; such points are drawn again.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace engine
