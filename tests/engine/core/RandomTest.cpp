// The run's seeded generator: reproducible, and with the range ends game code counts on.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/core/CoreTest.h"

using engine::Random;

namespace {

// Seeding restarts the generator that all callers share, so each list depends only on its seed and
// not on what was drawn before.
std::vector<uint32_t> Draw(uint64_t seed, int n) {
    Random::InitState(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::NextU32());
    return out;
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    EXPECT_EQ(Draw(42, 64), Draw(42, 64));
    EXPECT_NE(Draw(42, 64), Draw(43, 64));
    EXPECT_NE(Draw(0, 64), Draw(1, 64)) << "seed 0 must not be a degenerate state";
}

struct IntCase {
    const char* name;
    int min, max;
};

class RandomIntRange : public ::testing::TestWithParam<IntCase> {};

// The bounds checks and the count of distinct values together prove that each value from min to
// max - 1 turns up. With at most 9 values, 2000 draws make a gap practically impossible, and the
// fixed seed gives the same outcome on each run.
TEST_P(RandomIntRange, CoversMinUpToButNotIncludingMax) {
    const IntCase& c = GetParam();
    Random::InitState(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
        seen.insert(v);
    }
    EXPECT_EQ(int(seen.size()), c.max - c.min);
}

// The rows span 1, 6, 6 and 9 values, max - min in each, so "Dice" yields 1 to 6.
const IntCase kIntCases[] = {
    {"SingleValue", 3, 4},
    {"Dice", 1, 7},
    {"AcrossZero", -3, 3},
    {"NineGuns", 0, 9},
};
INSTANTIATE_TEST_SUITE_P(Core, RandomIntRange, ::testing::ValuesIn(kIntCases),
                         coretest::CaseName());

// Such a range holds no value to draw; min is returned even when it lies above max, as in Range(4,
// 2).
TEST(Random, EmptyOrReversedIntRangeReturnsMin) {
    Random::InitState(5);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 2), 4);
}

TEST(Random, HugeIntRangeDoesNotOverflow) {
    Random::InitState(5);
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, too large for an int, so it has to be computed in a wider or
        // unsigned type. The lower bound needs no check, as an int cannot be below INT32_MIN.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeAndValueStayInsideTheirInclusiveBounds) {
    Random::InitState(9);
    // Starting each at the opposite end lets the first draw replace both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // The float arguments select the overload that may return its upper bound; with int
        // arguments the maximum would be excluded.
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    // Staying in bounds is not enough, since a constant 0.5 would pass. Among 5000 even draws some
    // must land in the lowest and the highest hundredth.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

// Inside means anywhere up to length 1, on means a length of 1; the tolerances leave room for
// rounding only.
TEST(Random, PointsLieWhereTheirNamesSay) {
    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
    }
}

}  // namespace
