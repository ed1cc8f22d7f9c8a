/*
 * Keeps a ring of five 50 ms peaks (2400 samples each) plus the peak of the segment still filling.
 * After every add, the largest of these is published with a timestamp, so the window covers
 * between 250 and 300 ms. level() reads 0 once that timestamp is more than a second old.
 */
#include "level_meter.h"

#include <algorithm>
#include <cmath>

namespace ridod::lib {

void LevelMeter::add(const float* samples, std::size_t count, Clock::time_point now)
{
    for (std::size_t i = 0; i < count; ++i) {
        currentPeak_ = std::max(currentPeak_, std::fabs(samples[i]));
        if (++currentCount_ == kSegmentSamples) {
            // The ring overwrites its oldest segment, so only the last five whole segments count.
            finished_[next_] = currentPeak_;
            next_ = (next_ + 1) % finished_.size();
            currentPeak_ = 0;
            currentCount_ = 0;
        }
    }
    publish(now);
}

void LevelMeter::publish(Clock::time_point now)
{
    float peak = currentPeak_;
    for (float p : finished_)
        peak = std::max(peak, p);
    // Clamped before rounding: a peak of 40000 reads 32767, and a peak of 12.4 reads 12.
    const auto level = static_cast<std::int64_t>(std::lround(std::min<float>(peak, kMaxLevel)));
    published_.store(std::max<std::int64_t>(level, 0), std::memory_order_relaxed);
    publishedAt_.store(now.time_since_epoch().count(), std::memory_order_relaxed);
}

std::int64_t LevelMeter::level(Clock::time_point now) const
{
    const Clock::time_point at{Clock::duration{publishedAt_.load(std::memory_order_relaxed)}};
    if (now - at > kStaleAfter)
        return 0;
    return published_.load(std::memory_order_relaxed);
}

}  // namespace ridod::lib
