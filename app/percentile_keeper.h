#pragma once
// Order statistics of a session's frame times in fixed memory, exact at any session length: a count for
// every whole microsecond below kRangeMicros, and the smallest kOverflowKept samples at or above it (a
// frame that long is a stall). A percentile is exact whenever its rank falls in the counts or among the
// kept stalls, which holds unless both more than kOverflowKept samples and more than the percentile's
// upper share of the session are stalls; the largest sample is always exact.
#include <cstddef>
#include <cstdint>
#include <vector>

class PercentileKeeper {
  public:
    static constexpr uint32_t kRangeMicros = 1u << 16;
    static constexpr std::size_t kOverflowKept = 4096;

    struct Value {
        uint32_t micros = 0;
        bool exact = true;  // false: the true value is at least micros (and at most max())
    };

    // One sample, rounded to the nearest microsecond (negative and NaN count as 0).
    void Add(double micros);
    [[nodiscard]] uint64_t count() const { return count_; }
    [[nodiscard]] uint32_t max() const { return max_; }
    // The nearest-rank percentile: the sample at index round(q * (count - 1)) of the sorted samples, for q
    // in [0, 1]; 0 when there are none.
    [[nodiscard]] Value Percentile(double q) const;

  private:
    std::vector<uint64_t> bins_;      // allocated with the first sample
    std::vector<uint32_t> overflow_;  // a max-heap of the smallest samples at or above the range
    uint64_t count_ = 0;
    uint64_t overflowCount_ = 0;
    uint32_t max_ = 0;
};
