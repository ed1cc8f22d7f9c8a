// The audio display of one decoder: the spectrum from 0 to 6 kHz as 1000 heights on a log scale.
// Pure signal processing; the decoder channel decides when to draw and where the heights go.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ridod_decoder_api.h"

namespace ridod::lib {

class Spectrum {
public:
    static constexpr std::size_t kBins = 1000;  // display columns, 0 to kTopHz
    static constexpr double kTopHz = 6000.0;
    static constexpr std::size_t kFftSize = 4096;  // 11.7 Hz per bin at 48 kHz
    static constexpr double kSampleRate = RIDOD_SAMPLE_RATE;
    static constexpr double kFullScale = 32767.0;
    static constexpr double kRangeDb = 90.0;  // height 0 is this far below full scale
    static constexpr int kMaxHeight = 255;

    Spectrum();

    // Keeps the newest kFftSize samples.
    void add(const float* samples, std::size_t count);
    // Heights of the newest samples: a full-scale sine gives kMaxHeight, kRangeDb below it 0.
    void heights(std::array<std::uint8_t, kBins>& out);

private:
    std::vector<float> history_;  // ring of the newest samples
    std::size_t writePos_ = 0;
    std::vector<float> window_;
    std::vector<std::complex<float>> work_;
    std::vector<float> magnitude_;
};

// In-place radix-2 FFT; the size must be a power of two.
void fft(std::vector<std::complex<float>>& data);

}  // namespace ridod::lib
