#include "msk_demodulator.h"

#include <cmath>
#include <numbers>

namespace ridod {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTiny = 1e-30;

double wrapPi(double a) {
    return a - 2.0 * kPi * std::floor((a + kPi) / (2.0 * kPi));
}
}  // namespace

MskDemodulator::MskDemodulator() {
    // filters_[f][i] weights history sample (floor(t) - (kSamplesPerBit - 1) + i) for a bit
    // boundary at t = floor(t) + f / kFractions: a half sine spanning two bit periods.
    for (int f = 0; f < kFractions; ++f) {
        const double frac = static_cast<double>(f) / kFractions;
        for (int i = 0; i < kFilterTaps; ++i) {
            const double x = (i - (kSamplesPerBit - 1)) - frac;
            const double w = std::abs(x) < kSamplesPerBit ? std::cos(kPi * x / (2.0 * kSamplesPerBit)) : 0.0;
            filters_[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = static_cast<float>(w);
        }
    }
    for (int i = 0; i < kLinePeriod; ++i) {
        const double a = kPi * i / kSamplesPerBit;
        lineOscillator_[static_cast<std::size_t>(i)] = {static_cast<float>(std::cos(a)),
                                                        static_cast<float>(std::sin(a))};
    }
    lineAlpha_ = 1.0 / (kLineAverageBits * kSamplesPerBit);
    reset();
}

void MskDemodulator::reset() {
    history_.fill({});
    upperLine_ = {};
    lowerLine_ = {};
    upperPhase_ = 0.0;
    count_ = 0;
    nextBitTime_ = kSamplesPerBit;
}

bool MskDemodulator::push(std::complex<float> sample, float& soft) {
    history_[count_ & (kHistory - 1)] = sample;
    const std::complex<double> squared = std::complex<double>(sample) * std::complex<double>(sample);
    const std::complex<double> osc(lineOscillator_[count_ % kLinePeriod]);
    upperLine_ += lineAlpha_ * (squared * std::conj(osc) - upperLine_);
    lowerLine_ += lineAlpha_ * (squared * osc - lowerLine_);
    ++count_;

    // The matched filter reaches kSamplesPerBit samples past the boundary.
    if (static_cast<double>(count_) <= nextBitTime_ + kSamplesPerBit) return false;
    soft = decideBit();
    return true;
}

float MskDemodulator::decideBit() {
    const double t = nextBitTime_;
    const double whole = std::floor(t);
    int f = static_cast<int>((t - whole) * kFractions + 0.5);
    std::int64_t first = static_cast<std::int64_t>(whole) - (kSamplesPerBit - 1);
    if (f == kFractions) {
        f = 0;
        ++first;
    }
    const auto& taps = filters_[static_cast<std::size_t>(f)];
    std::complex<float> m{};
    for (int i = 0; i < kFilterTaps; ++i)
        m += taps[static_cast<std::size_t>(i)] * history_[static_cast<std::uint64_t>(first + i) & (kHistory - 1)];

    // Follow the upper line's phase continuously: a jump of 2 pi there would be a jump of pi
    // in the carrier, which would invert every bit from here on.
    upperPhase_ += wrapPi(std::arg(upperLine_) - upperPhase_);
    const double carrier = 0.5 * upperPhase_ + kPi * std::fmod(t, 4.0 * kSamplesPerBit) / (2.0 * kSamplesPerBit);
    const std::complex<float> rot(static_cast<float>(std::cos(carrier)), static_cast<float>(-std::sin(carrier)));
    const double strength = std::sqrt(std::abs(upperLine_) + std::abs(lowerLine_)) + kTiny;
    const float soft = static_cast<float>((m * rot).real() / strength);

    // Bit boundaries sit where the two line phases agree, modulo one bit.
    const double timing = std::arg(lowerLine_ * std::conj(upperLine_)) / (2.0 * kPi) * kSamplesPerBit;
    double next = t + kSamplesPerBit;
    const double offset = wrapPi((timing - next) * 2.0 * kPi / kSamplesPerBit) / (2.0 * kPi) * kSamplesPerBit;
    next += offset;
    nextBitTime_ = next;

    flushTinyState();
    return soft;
}

void MskDemodulator::flushTinyState() {
    // Long silence would otherwise leave the averages in denormal territory, which is slow.
    if (std::abs(upperLine_) < kTiny) upperLine_ = {};
    if (std::abs(lowerLine_) < kTiny) lowerLine_ = {};
    if (std::abs(upperPhase_) > 1e6) upperPhase_ = std::fmod(upperPhase_, 4.0 * kPi);
}

}  // namespace ridod
