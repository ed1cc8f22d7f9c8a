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
#include <cstddef>
#include <cstdint>

#include "ridod_protocol.h"

namespace ridod {

class MskDemodulator {
public:
    static constexpr int kSampleRate = 12000;
    static constexpr int kSamplesPerBit = kSampleRate / kBitRate;
    static_assert(kSampleRate % kBitRate == 0);
    // Time constant, in bits, of the spectral-line averages that give carrier and timing.
    static constexpr double kLineAverageBits = 32.0;
    // Time constant, in bits, of the signal level that weighs each sample into those averages.
    static constexpr double kLevelAverageBits = 2.0;

    MskDemodulator();

    // Largest correction of the bit clock, in samples per bit.
    static constexpr double kMaxTimingStep = 0.5;
    // Room the soft output of process() needs for count samples.
    static constexpr std::size_t maxBits(std::size_t count)
    {
        return count / (kSamplesPerBit - 1) +
               2;  // bits are never closer than kSamplesPerBit - kMaxTimingStep
    }

    // Demodulates count baseband samples. Writes one soft value per decided bit to soft (room
    // for maxBits(count) values) and returns how many it wrote. A value > 0 means 1 before
    // polarity correction; its size is the confidence.
    std::size_t process(const std::complex<float>* in, std::size_t count, float* soft);
    void reset();

private:
    static constexpr std::size_t kBlock = 1024;  // samples per pass
    static constexpr std::size_t kKeep = 16;     // samples kept from the pass before
    static constexpr int kFractions = 32;
    static constexpr int kFilterTaps = 2 * kSamplesPerBit;
    static constexpr int kLinePeriod = 2 * kSamplesPerBit;     // 1200 Hz at 12 kHz
    static constexpr int kCarrierPeriod = 4 * kSamplesPerBit;  // 600 Hz at 12 kHz
    static constexpr int kSmoothTaps = 2 * kSamplesPerBit - 1;
    static constexpr int kSmoothDelay = kSamplesPerBit - 1;

    std::size_t processBlock(const std::complex<float>* in, std::size_t count, float* soft);
    void prepareLineInputs(std::size_t count);
    float decideBit();
    std::complex<float> matchedFilter(std::int64_t boundary, int fraction) const;
    void followCarrier();
    void advanceTiming();
    void flushTinyState();

    // filters_[f]: the half sine for a bit boundary f / kFractions past a whole sample.
    std::array<std::array<float, kFilterTaps>, kFractions> filters_{};
    // The 600 Hz offset of the upper tone, undone at each bit boundary time.
    std::array<std::complex<float>, kCarrierPeriod * kFractions> boundaryTurn_{};
    std::array<float, kSmoothTaps> smooth_{};
    // The 1200 Hz line oscillator, repeated so a whole pass reads it without wrapping.
    std::array<float, kBlock + kLinePeriod> lineCosine_{};
    std::array<float, kBlock + kLinePeriod> lineSine_{};

    // Baseband samples: kKeep from the last pass, then this pass.
    std::array<float, kKeep + kBlock> sampleRe_{};
    std::array<float, kKeep + kBlock> sampleIm_{};
    // The smoothed, squared signal moved down (upper) and up (lower) by 1200 Hz, for this pass.
    std::array<float, kBlock> upperInRe_{}, upperInIm_{}, lowerInRe_{}, lowerInIm_{};
    std::array<float, kBlock> power_{};

    // Averages of those: the two spectral lines.
    float upperRe_ = 0.0f, upperIm_ = 0.0f;
    float lowerRe_ = 0.0f, lowerIm_ = 0.0f;
    int linePhase_ = 0;
    // Half the upper line's phase as a unit vector, kept continuous: its sign is the polarity.
    float halfRe_ = 1.0f, halfIm_ = 0.0f;
    std::int64_t count_ = 0;        // samples seen
    std::int64_t bufferStart_ = 0;  // sample number of sampleRe_[0]
    double nextBitTime_ = 0.0;      // sample time of the next bit boundary
    std::int64_t decideAt_ = 0;     // count_ at which that boundary's bit can be decided
    float level_ = 0.0f;            // average power of the smoothed signal
    float lineAlpha_ = 0.0f;
    float levelAlpha_ = 0.0f;
};

}  // namespace ridod
