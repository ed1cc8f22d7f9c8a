// Turns 48 kHz audio into complex baseband at 12 kHz, centred between the two MSK tones.
// First stage of the Receiver; it also tames samples that are NaN, infinite or absurdly large.
#pragma once

#include <array>
#include <complex>
#include <cstddef>

#include "ridod_protocol.h"

namespace ridod {

class BasebandConverter {
public:
    static constexpr int kDecimation = 4;
    static constexpr int kOutputRate = kInputSampleRate / kDecimation;
    // Anything beyond this is clipped: far above 16-bit full scale, far below float overflow
    // once squared in the demodulator.
    static constexpr float kSampleLimit = 1.0e6f;

    BasebandConverter();

    // Converts count input samples; writes at most count / kDecimation + 1 baseband samples to
    // out and returns how many it wrote.
    std::size_t process(const float* in, std::size_t count, std::complex<float>* out);
    void reset();

private:
    // 1800 Hz at 48 kHz repeats every 80 samples.
    static constexpr int kOscillatorPeriod = 80;
    static constexpr int kTaps = 7;

    static constexpr std::size_t kBlock = 1024;  // input samples mixed per pass

    std::size_t processBlock(const float* in, std::size_t count, std::complex<float>* out);

    std::array<float, kOscillatorPeriod> cosine_{};
    std::array<float, kOscillatorPeriod> sine_{};
    // Mixed samples: the last kTaps - 1 of the previous pass, then the current pass.
    std::array<float, kTaps - 1 + kBlock> mixedRe_{};
    std::array<float, kTaps - 1 + kBlock> mixedIm_{};
    int oscillatorIndex_ = 0;
    int phase_ = 0;  // input samples since the last output
};

}  // namespace ridod
