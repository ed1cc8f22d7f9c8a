// Coherent MSK demodulator: 12 kHz complex baseband in, one soft bit per 2400 bit/s symbol out.
// Used by the Receiver between the baseband converter and the block framer.
//
// Carrier phase and bit timing come from the squared signal, which carries a spectral line at
// each tone (+-1200 Hz): half the upper line's phase is the carrier, the difference of the two
// line phases the bit timing. Each bit is then a half-sine matched filter over two bit periods,
// read on the axis the carrier gives. The sign of the soft value is the bit, up to a polarity
// the framer resolves at the sync characters.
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
    static constexpr double kLineAverageBits = 32.0;

    MskDemodulator();

    // Feeds one baseband sample; returns true and sets soft when a bit has been decided.
    // soft > 0 means 1 (before polarity correction); its size is the confidence.
    bool push(std::complex<float> sample, float& soft);
    void reset();

private:
    static constexpr int kHistory = 32;  // power of two, more than the filter span
    static constexpr int kFractions = 32;
    static constexpr int kFilterTaps = 2 * kSamplesPerBit;
    static constexpr int kLinePeriod = 2 * kSamplesPerBit;     // 1200 Hz at 12 kHz
    static constexpr int kCarrierPeriod = 4 * kSamplesPerBit;  // 600 Hz at 12 kHz

    float decideBit();
    std::complex<float> matchedFilter(std::int64_t boundary, int fraction) const;
    void followCarrier();
    void advanceTiming();
    void flushTinyState();

    std::array<std::complex<float>, kHistory> history_{};
    // filters_[f]: the half sine for a bit boundary f / kFractions past a whole sample.
    std::array<std::array<float, kFilterTaps>, kFractions> filters_{};
    // The 600 Hz offset of the upper tone, undone at each bit boundary time.
    std::array<std::complex<float>, kCarrierPeriod * kFractions> boundaryTurn_{};
    std::array<float, kLinePeriod> lineCosine_{};
    std::array<float, kLinePeriod> lineSine_{};
    // Averages of the squared signal moved down by 1200 Hz (upper) and up by 1200 Hz (lower).
    float upperRe_ = 0.0f, upperIm_ = 0.0f;
    float lowerRe_ = 0.0f, lowerIm_ = 0.0f;
    int linePhase_ = 0;
    // Half the upper line's phase as a unit vector, kept continuous: its sign is the polarity.
    float halfRe_ = 1.0f, halfIm_ = 0.0f;
    std::uint64_t count_ = 0;   // samples seen
    double nextBitTime_ = 0.0;  // sample time of the next bit boundary
    std::uint64_t decideAt_ = 0;  // count_ at which that boundary's bit can be decided
    float lineAlpha_ = 0.0f;
};

}  // namespace ridod
