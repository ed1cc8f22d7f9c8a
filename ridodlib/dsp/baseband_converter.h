// Turns 48 kHz audio into complex baseband at 12 kHz, centred between the two MSK tones.
// First stage of the Receiver; it also tames samples that are NaN, infinite or absurdly large.
#pragma once

#include <array>
#include <complex>
#include <cstddef>

namespace ridod {

class BasebandConverter {
public:
    static constexpr int kDecimation = 4;
    static constexpr int kOutputRate = 48000 / kDecimation;
    // Anything beyond this is clipped: far above 16-bit full scale, far below float overflow
    // once squared in the demodulator.
    static constexpr float kSampleLimit = 1.0e6f;

    BasebandConverter();

    // Feeds one input sample; returns true and sets out when a baseband sample is ready.
    bool push(float sample, std::complex<float>& out);
    void reset();

private:
    // 1800 Hz at 48 kHz repeats every 80 samples.
    static constexpr int kOscillatorPeriod = 80;
    static constexpr int kTaps = 7;

    std::array<std::complex<float>, kOscillatorPeriod> oscillator_{};
    std::array<std::complex<float>, kTaps> history_{};
    int oscillatorIndex_ = 0;
    int historyIndex_ = 0;
    int phase_ = 0;
};

}  // namespace ridod
