// The soak run's arithmetic: frame times kept as a histogram (so a run of any length costs the
// same memory) and the rule that calls a series of per-period readings a leak.
#pragma once

#include <cstdint>
#include <vector>

namespace soak {

// Frame times in whole microseconds, one bucket each; everything at or above the last bucket is
// counted there, and the slowest value is kept on its own.
class FrameTimeHistogram {
public:
    static constexpr int64_t kBuckets = 100000; // 0 .. 99.999 ms

    FrameTimeHistogram() : counts_(kBuckets, 0) {}

    void Add(int64_t micros) {
        if (micros < 0) micros = 0;
        if (micros > slowest_) slowest_ = micros;
        ++counts_[micros < kBuckets ? micros : kBuckets - 1];
        ++count_;
    }
    void Clear() {
        counts_.assign(kBuckets, 0);
        count_ = 0;
        slowest_ = 0;
    }
    int64_t Count() const { return count_; }
    int64_t Slowest() const { return slowest_; }

    // Nearest rank: the smallest time with at least the fraction of the frames at or below it
    // (0.5 the median, 0.99 the 99th percentile); 0 with no frames. The last bucket answers the
    // slowest frame itself.
    int64_t Percentile(double fraction) const {
        if (count_ == 0) return 0;
        if (fraction < 0.0) fraction = 0.0;
        if (fraction > 1.0) fraction = 1.0;
        int64_t rank = static_cast<int64_t>(fraction * static_cast<double>(count_));
        if (static_cast<double>(rank) < fraction * static_cast<double>(count_)) ++rank; // ceil
        if (rank < 1) rank = 1;
        int64_t seen = 0;
        for (int64_t micros = 0; micros < kBuckets; ++micros) {
            seen += counts_[micros];
            if (seen >= rank) return micros == kBuckets - 1 ? slowest_ : micros;
        }
        return slowest_;
    }

private:
    std::vector<uint32_t> counts_;
    int64_t count_ = 0;
    int64_t slowest_ = 0;
};

// One reading per period (the first period is the warm-up and only serves as the start). A
// series keeps growing when, from the second reading on, every reading is above the one before
// it and the whole rise from the second reading to the last is more than `tolerance`; it takes
// at least three readings, so at least two rises after the warm-up. A series that reaches its
// cap (a slot set full; cap 0 means none) in the last period counts as grown, too: a set that
// leaks fills up and stays full.
inline bool KeepsGrowing(const std::vector<int64_t>& readings, int64_t tolerance, int64_t cap = 0) {
    if (cap > 0 && !readings.empty() && readings.back() >= cap) return true;
    if (readings.size() < 3) return false;
    for (size_t k = 2; k < readings.size(); ++k)
        if (readings[k] <= readings[k - 1]) return false;
    return readings.back() - readings[1] > tolerance;
}

// The frames of one period: the requested length, shortened so that a run of `total` frames
// holds at least `least` whole periods; never below one frame.
inline int64_t PeriodFrames(int64_t requested, int64_t total, int64_t least) {
    const int64_t most = least > 0 ? total / least : total;
    const int64_t period = requested < most ? requested : most;
    return period < 1 ? 1 : period;
}

// The whole run's rise: the last reading more than `bound` above the first (the first period's,
// taken after the warm-up's save and load). A leak that pauses for a period, or grows by less
// than the per-period tolerance, still adds up here.
inline bool RisesBeyond(const std::vector<int64_t>& readings, int64_t bound) {
    return readings.size() >= 2 && readings.back() - readings.front() > bound;
}

} // namespace soak
