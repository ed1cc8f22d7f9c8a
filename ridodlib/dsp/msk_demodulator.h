// Coherent MSK demodulator: 12 kHz complex baseband in, one soft bit per 2400 bit/s symbol out.
// Used by the Receiver between the baseband converter and the block framer.
//
// Carrier phase and bit timing come from the squared signal, which carries a spectral line at
// each tone (+-1200 Hz): the sum of the two line phases gives the carrier, their difference the
// bit timing. Each bit is then a half-sine matched filter over two bit periods, read on the axis
// the carrier phase gives. The sign of the soft value is the bit, up to a polarity the framer
// resolves at the sync characters.
#pragma once

#include <array>
#include <complex>
#include <cstdint>

namespace ridod {

class MskDemodulator {
public:
    static constexpr int kSampleRate = 12000;
    static constexpr int kSamplesPerBit = 5;  // 12000 / 2400
    // Time constant, in bits, of the spectral-line averages that give carrier and timing.
    static constexpr double kLineAverageBits = 24.0;

    MskDemodulator();

    // Feeds one baseband sample; returns true and sets soft when a bit has been decided.
    // soft > 0 means 1 (before polarity correction); its size is the confidence.
    bool push(std::complex<float> sample, float& soft);
    void reset();

private:
    static constexpr int kHistory = 32;  // power of two, more than the filter span
    static constexpr int kFractions = 32;
    static constexpr int kFilterTaps = 2 * kSamplesPerBit;
    static constexpr int kLinePeriod = 2 * kSamplesPerBit;  // 1200 Hz at 12 kHz

    float decideBit();
    void flushTinyState();

    std::array<std::complex<float>, kHistory> history_{};
    std::array<std::array<float, kFilterTaps>, kFractions> filters_{};
    std::array<std::complex<float>, kLinePeriod> lineOscillator_{};
    std::complex<double> upperLine_{};
    std::complex<double> lowerLine_{};
    double upperPhase_ = 0.0;   // unwrapped phase of the upper line
    std::uint64_t count_ = 0;   // samples seen
    double nextBitTime_ = 0.0;  // sample time of the next bit boundary
    double lineAlpha_ = 0.0;
};

}  // namespace ridod
