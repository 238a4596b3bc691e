/*
 * Counts samples below the range limit by whole microsecond and keeps the smallest of the longer
 * ones in a heap whose front is the largest kept. Add puts a sample into one of the two;
 * Percentile turns q into a rank and looks it up in the counts first, then in a sorted copy of the
 * heap.
 */
#include "app/percentile_keeper.h"

#include <algorithm>
#include <cmath>

void PercentileKeeper::Add(double micros) {
    uint32_t us = 0;
    if (micros >= 4294967295.0)
        us = UINT32_MAX;
    else if (micros > 0.0)
        us = static_cast<uint32_t>(std::lround(micros));
    ++count_;
    max_ = std::max(max_, us);
    if (us < kRangeMicros) {
        if (bins_.empty()) bins_.assign(kRangeMicros, 0);
        ++bins_[us];
        return;
    }
    ++overflowCount_;
    if (overflow_.size() < kOverflowKept) {
        if (overflow_.capacity() == 0) overflow_.reserve(kOverflowKept);
        overflow_.push_back(us);
        std::push_heap(overflow_.begin(), overflow_.end());
    } else if (us < overflow_.front()) {
        // pop_heap moves the largest kept sample to the back, where the smaller newcomer replaces
        // it.
        std::pop_heap(overflow_.begin(), overflow_.end());
        overflow_.back() = us;
        std::push_heap(overflow_.begin(), overflow_.end());
    }
}

PercentileKeeper::Value PercentileKeeper::Percentile(double q) const {
    if (count_ == 0) return {};
    q = std::clamp(std::isnan(q) ? 0.0 : q, 0.0, 1.0);
    const uint64_t rank =
        std::min(count_ - 1, static_cast<uint64_t>(q * static_cast<double>(count_ - 1) + 0.5));
    // max_ is exact even when the heap had to drop the largest stalls.
    if (rank == count_ - 1) return {max_, true};
    const uint64_t inRange = count_ - overflowCount_;
    if (rank < inRange) {
        uint64_t seen = 0;
        for (uint32_t us = 0; us < kRangeMicros; ++us) {
            seen += bins_[us];
            if (seen > rank) return {us, true};
        }
    }
    std::vector<uint32_t> sorted = overflow_;
    std::sort(sorted.begin(), sorted.end());
    const uint64_t index = rank - inRange;
    if (index < sorted.size()) return {sorted[index], true};
    return {sorted.back(), false};
}
