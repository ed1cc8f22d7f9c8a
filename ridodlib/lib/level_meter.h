// Peak input level of one decoder over the last quarter second of audio, for the level bar the
// application polls four times a second. Fed by the decoder thread, read from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ridodlib {

class LevelMeter {
public:
    static constexpr std::size_t kSegmentSamples = 2400;   // 50 ms at 48 kHz
    static constexpr std::size_t kSegments = 5;            // five segments make the quarter second
    static constexpr std::int64_t kMaxLevel = 32767;

    // Samples already conditioned (finite, gain applied). Decoder thread only.
    void add(const float* samples, std::size_t count);
    std::int64_t level() const { return published_.load(std::memory_order_relaxed); }

private:
    void publish();

    std::array<float, kSegments> finished_{};   // peaks of the last whole segments
    std::size_t next_ = 0;
    float currentPeak_ = 0;
    std::size_t currentCount_ = 0;
    std::atomic<std::int64_t> published_{0};
};

}  // namespace ridodlib
