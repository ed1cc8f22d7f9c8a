// Peak input level of one decoder over the last quarter second of audio, for the level bar the
// application polls four times a second. Fed by the decoder thread, read from any thread; a
// decoder whose audio has stopped reads as silent.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "ridod_decoder_api.h"

namespace ridod::lib {

class LevelMeter {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kSegmentSamples = RIDOD_SAMPLE_RATE / 20;  // 50 ms
    static constexpr std::size_t kSegments = 5;  // five segments make the quarter second
    static constexpr std::int64_t kMaxLevel = 32767;
    // Longer than the program's file feed ever pauses between chunks.
    static constexpr auto kStaleAfter = std::chrono::seconds(1);

    // Samples already conditioned (finite, gain applied). Decoder thread only.
    void add(const float* samples, std::size_t count, Clock::time_point now = Clock::now());
    std::int64_t level(Clock::time_point now = Clock::now()) const;

private:
    void publish(Clock::time_point now);

    std::array<float, kSegments> finished_{};  // peaks of the last whole segments
    std::size_t next_ = 0;
    float currentPeak_ = 0;
    std::size_t currentCount_ = 0;
    std::atomic<std::int64_t> published_{0};
    std::atomic<Clock::rep> publishedAt_{0};
};

}  // namespace ridod::lib
