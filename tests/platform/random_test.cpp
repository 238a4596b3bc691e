/*
 * Checks the seeded random generator through its static calls: repeatable sequences, integer and
 * float ranges, and points in the unit sphere. The generator's state is shared by its callers, so
 * each test seeds it before drawing and its results depend on that seed alone.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
std::vector<uint32_t> Draws(uint32_t seed, int count) {
    // Seeding here lets two calls be compared directly: each one restarts the sequence, whichever
    // the compiler evaluates first.
    Random::Seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
    return out;
}
}  // namespace

TEST(Random, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42, 64), Draws(42, 64));
    EXPECT_EQ(Draws(0, 64), Draws(0, 64));
    EXPECT_NE(Draws(42, 64), Draws(43, 64));

    // Mixing the three kinds of draw checks that each uses up the same amount of generator state
    // on replay.
    Random::Seed(7);
    const float a = Random::Value();
    const int b = Random::Range(0, 100);
    const float c = Random::Range(-3.0f, 3.0f);
    Random::Seed(7);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);
    EXPECT_EQ(Random::Range(-3.0f, 3.0f), c);
}

TEST(Random, IntegerRangeExcludesItsMaximumAndCoversEveryValue) {
    struct Case {
        int min, maxExclusive;
    };
    const Case cases[] = {{0, 1}, {0, 3}, {-2, 2}, {5, 6}, {-10, -7}, {0, 11}};
    Random::Seed(1234);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        // Every draw is in range, so the number of distinct values proves coverage: [-2, 2) must
        // yield the four values -2, -1, 0 and 1.
        EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);
    }
}

TEST(Random, AnEmptyIntegerRangeReturnsItsMinimum) {
    Random::Seed(9);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::Range(5, 5), 5);
        EXPECT_EQ(Random::Range(5, 4), 5);
        EXPECT_EQ(Random::Range(-1, -3), -1);
    }
}

TEST(Random, FloatDrawsStayWithinTheirBounds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {2.5f, 2.5f}, {100.0f, 100.5f}};
    Random::Seed(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Starting from the opposite ends lets the first draw replace both. For {2.5, 2.5} they
        // stay equal and the tolerance below is zero.
        float lo = c.max, hi = c.min;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The draws spread over the whole range, not a corner of it.
        EXPECT_LE(lo, c.min + (c.max - c.min) * 0.01f);
        // For [-5, 5] the tolerance is 0.1, so the largest draw must reach 4.9.
        EXPECT_GE(hi, c.max - (c.max - c.min) * 0.01f);
    }
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(Random, InsideUnitSphereStaysInsideAndFillsIt) {
    Random::Seed(5);
    Vector3 sum(0.0f);
    float farthest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const Vector3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        sum += p;
        farthest = std::max(farthest, glm::length(p));
    }
    // About 14% of a unit ball's volume lies beyond radius 0.95, so evenly spread points reach it
    // easily.
    EXPECT_GT(farthest, 0.95f);
    EXPECT_LT(glm::length(sum / 5000.0f), 0.05f) << "no direction is favoured";
}
