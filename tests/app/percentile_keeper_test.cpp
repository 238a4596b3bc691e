#include "app/percentile_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The nearest-rank percentile of whole-microsecond samples, from all of them sorted.
uint32_t Reference(std::vector<uint32_t> sorted, double q) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1,
                           static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5))];
}

struct Session {
    const char* name;
    size_t samples;
    double stallShare;  // part of the samples beyond the counted range
};

// Long sessions of fractional frame times with stalls among them: the percentiles match the sorted
// reference exactly, including when the ranks fall among the stalls and when there are more stalls than
// are kept but the rank still falls among the smallest of them.
TEST(PercentileKeeper, MatchesASortedReferenceOverLongSessions) {
    const Session sessions[] = {
        {"steady, far beyond 65536 frames", 300000, 0.0},
        {"a few stalls", 200000, 0.002},
        {"p99 among the stalls, all kept", 100000, 0.03},
        {"more stalls than kept, p99 among the smallest", 100000, 0.05},
    };
    for (const Session& s : sessions) {
        std::mt19937 random(7);
        std::lognormal_distribution<double> frame(std::log(1800.0), 0.6);
        std::uniform_real_distribution<double> stall(65536.0, 400000.0);
        std::bernoulli_distribution isStall(s.stallShare);
        PercentileKeeper keeper;
        std::vector<uint32_t> rounded;
        rounded.reserve(s.samples);
        for (size_t i = 0; i < s.samples; ++i) {
            const double micros = isStall(random) ? stall(random) : std::min(frame(random), 60000.0);
            keeper.Add(micros);
            rounded.push_back(static_cast<uint32_t>(std::lround(micros)));
        }
        ASSERT_EQ(keeper.count(), s.samples) << s.name;
        for (const double q : {0.0, 0.5, 0.9, 0.99, 1.0}) {
            const PercentileKeeper::Value v = keeper.Percentile(q);
            EXPECT_TRUE(v.exact) << s.name << " q=" << q;
            EXPECT_EQ(v.micros, Reference(rounded, q)) << s.name << " q=" << q;
        }
        EXPECT_EQ(keeper.max(), *std::max_element(rounded.begin(), rounded.end())) << s.name;
    }
}

// A buffer of the first samples would report the start of the session: a slow first stretch followed by
// a longer fast one must give the fast median.
TEST(PercentileKeeper, LaterSamplesCountAsMuchAsTheFirst) {
    PercentileKeeper keeper;
    for (int i = 0; i < 70000; ++i) keeper.Add(5000.0);
    for (int i = 0; i < 100000; ++i) keeper.Add(900.4);
    EXPECT_EQ(keeper.Percentile(0.5).micros, 900u);
    EXPECT_EQ(keeper.Percentile(0.99).micros, 5000u);
    EXPECT_EQ(keeper.max(), 5000u);
}

// When stalls outnumber what is kept and the rank falls beyond the kept ones, the keeper says so and
// gives a bound, never a wrong value presented as exact.
TEST(PercentileKeeper, ARankBeyondTheKeptStallsIsMarkedAsABound) {
    PercentileKeeper keeper;
    std::vector<uint32_t> rounded;
    for (int i = 0; i < 50000; ++i) {
        const uint32_t us = i % 5 == 0 ? 70000u + static_cast<uint32_t>(i) : 1000u;
        keeper.Add(us);
        rounded.push_back(us);
    }
    const PercentileKeeper::Value p99 = keeper.Percentile(0.99);
    EXPECT_FALSE(p99.exact);
    EXPECT_LE(p99.micros, Reference(rounded, 0.99));
    EXPECT_TRUE(keeper.Percentile(0.5).exact);
    EXPECT_EQ(keeper.Percentile(0.5).micros, 1000u);
    EXPECT_EQ(keeper.Percentile(1.0).micros, 119995u);
}

TEST(PercentileKeeper, EmptyAndOddSamples) {
    PercentileKeeper keeper;
    EXPECT_EQ(keeper.Percentile(0.5).micros, 0u);
    keeper.Add(-3.0);
    keeper.Add(std::nan(""));
    keeper.Add(1e12);
    EXPECT_EQ(keeper.count(), 3u);
    EXPECT_EQ(keeper.Percentile(0.0).micros, 0u);
    EXPECT_EQ(keeper.max(), UINT32_MAX);
}

}  // namespace
