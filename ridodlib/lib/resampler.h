// Converts the SDR audio stream from its own rate to the decoders' 48 kHz with a windowed-sinc
// interpolator that also filters out what the lower rate cannot hold. One per decoder fed by the
// stream; used by the stream's thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ridod_decoder_api.h"
#include "ridod_sdr_link.h"

namespace ridod::lib {

class Resampler {
public:
    static constexpr std::int64_t kMinRate = SdrLink::kMinStreamRate;
    static constexpr std::int64_t kMaxRate = SdrLink::kMaxStreamRate;
    static constexpr std::int64_t kOutputRate = RIDOD_SAMPLE_RATE;

    // Clamped to kMinRate..kMaxRate; a change of rate starts afresh.
    void setInputRate(std::int64_t rate);
    std::int64_t inputRate() const { return inRate_; }

    // Appends the output samples for these input samples to out.
    void process(const float* in, std::size_t count, std::vector<float>& out);

private:
    void configure();

    std::int64_t inRate_ = kOutputRate;
    bool configured_ = false;
    double step_ = 1.0;     // input samples per output sample
    std::size_t half_ = 0;  // input samples either side that an output depends on
    double pos_ = 0.0;      // time of the next output, in input samples from buffer_[0]
    std::vector<float> buffer_;
    std::vector<float> phases_;  // kPhases rows of 2 * half_ filter taps
};

}  // namespace ridod::lib
