#include "level_meter.h"

#include <algorithm>
#include <cmath>

namespace ridodlib {

void LevelMeter::add(const float* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        currentPeak_ = std::max(currentPeak_, std::fabs(samples[i]));
        if (++currentCount_ == kSegmentSamples) {
            finished_[next_] = currentPeak_;
            next_ = (next_ + 1) % finished_.size();
            currentPeak_ = 0;
            currentCount_ = 0;
        }
    }
    publish();
}

void LevelMeter::publish()
{
    float peak = currentPeak_;
    for (float p : finished_) peak = std::max(peak, p);
    const auto level = static_cast<std::int64_t>(std::lround(std::min<float>(peak, kMaxLevel)));
    published_.store(std::max<std::int64_t>(level, 0), std::memory_order_relaxed);
}

}  // namespace ridodlib
