#include "msk_demodulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ridod {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr float kTinyLine = 1e-25f;

double wrapPi(double a) {
    return a - 2.0 * kPi * std::floor((a + kPi) / (2.0 * kPi));
}

// atan2 to about 1e-5 rad, several times faster than the library's; it runs once per bit.
float fastAtan2(float y, float x) {
    const float ax = std::abs(x);
    const float ay = std::abs(y);
    const float hi = std::max(ax, ay);
    if (hi == 0.0f) return 0.0f;
    const float a = std::min(ax, ay) / hi;
    const float s = a * a;
    float r = a * (0.99997726f + s * (-0.33262347f + s * (0.19354346f + s * (-0.11643287f + s * (0.05265332f + s * -0.01172120f)))));
    if (ay > ax) r = static_cast<float>(kPi / 2) - r;
    if (x < 0.0f) r = static_cast<float>(kPi) - r;
    return y < 0.0f ? -r : r;
}
}  // namespace

MskDemodulator::MskDemodulator() {
    // filters_[f][i] weights history sample (floor(t) - (kSamplesPerBit - 1) + i).
    for (int f = 0; f < kFractions; ++f) {
        const double frac = static_cast<double>(f) / kFractions;
        for (int i = 0; i < kFilterTaps; ++i) {
            const double x = (i - (kSamplesPerBit - 1)) - frac;
            const double w = std::abs(x) < kSamplesPerBit ? std::cos(kPi * x / (2.0 * kSamplesPerBit)) : 0.0;
            filters_[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = static_cast<float>(w);
        }
    }
    for (int w = 0; w < kCarrierPeriod; ++w)
        for (int f = 0; f < kFractions; ++f) {
            const double t = w + static_cast<double>(f) / kFractions;
            boundaryTurn_[static_cast<std::size_t>(w * kFractions + f)] = std::polar(1.0f, static_cast<float>(-kPi * t / (2.0 * kSamplesPerBit)));
        }
    for (int i = 0; i < kLinePeriod; ++i) {
        const double a = kPi * i / kSamplesPerBit;
        lineCosine_[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(a));
        lineSine_[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(a));
    }
    lineAlpha_ = static_cast<float>(1.0 / (kLineAverageBits * kSamplesPerBit));
    reset();
}

void MskDemodulator::reset() {
    history_.fill({});
    upperRe_ = upperIm_ = lowerRe_ = lowerIm_ = 0.0f;
    linePhase_ = 0;
    halfRe_ = 1.0f;
    halfIm_ = 0.0f;
    count_ = 0;
    nextBitTime_ = kSamplesPerBit;
    decideAt_ = 2 * kSamplesPerBit + 1;
}

bool MskDemodulator::push(std::complex<float> sample, float& soft) {
    history_[count_ & (kHistory - 1)] = sample;
    // Written out rather than with std::complex, whose multiply checks for NaN at every step.
    const float re = sample.real();
    const float im = sample.imag();
    const float sqRe = re * re - im * im;
    const float sqIm = 2.0f * re * im;
    const float c = lineCosine_[static_cast<std::size_t>(linePhase_)];
    const float s = lineSine_[static_cast<std::size_t>(linePhase_)];
    if (++linePhase_ == kLinePeriod) linePhase_ = 0;
    upperRe_ += lineAlpha_ * (sqRe * c + sqIm * s - upperRe_);
    upperIm_ += lineAlpha_ * (sqIm * c - sqRe * s - upperIm_);
    lowerRe_ += lineAlpha_ * (sqRe * c - sqIm * s - lowerRe_);
    lowerIm_ += lineAlpha_ * (sqIm * c + sqRe * s - lowerIm_);
    ++count_;

    if (count_ < decideAt_) return false;
    soft = decideBit();
    return true;
}

void MskDemodulator::followCarrier() {
    // Half the angle of the upper line; of its two values take the one nearer the last, since a
    // jump of pi here would invert every bit from here on.
    const float mag = std::sqrt(upperRe_ * upperRe_ + upperIm_ * upperIm_);
    if (!(mag > kTinyLine)) return;
    float hRe = 1.0f + upperRe_ / mag;
    float hIm = upperIm_ / mag;
    const float hMag = std::sqrt(hRe * hRe + hIm * hIm);
    if (hMag < 1e-6f) {
        hRe = 0.0f;  // the line sits at -1: half angle is +-90 degrees
        hIm = 1.0f;
    } else {
        hRe /= hMag;
        hIm /= hMag;
    }
    if (hRe * halfRe_ + hIm * halfIm_ < 0.0f) {
        hRe = -hRe;
        hIm = -hIm;
    }
    halfRe_ = hRe;
    halfIm_ = hIm;
}

float MskDemodulator::decideBit() {
    const double t = nextBitTime_;
    const double whole = std::floor(t);
    int fraction = static_cast<int>((t - whole) * kFractions + 0.5);
    auto boundary = static_cast<std::int64_t>(whole);
    if (fraction == kFractions) {
        fraction = 0;
        ++boundary;
    }
    const std::complex<float> m = matchedFilter(boundary, fraction);

    followCarrier();
    const auto turnIndex = static_cast<std::size_t>((boundary % kCarrierPeriod) * kFractions + fraction);
    const std::complex<float> turn = boundaryTurn_[turnIndex];
    // Turn by the boundary offset and back by the carrier (conjugate of the half-angle vector).
    const float rRe = turn.real() * halfRe_ + turn.imag() * halfIm_;
    const float rIm = turn.imag() * halfRe_ - turn.real() * halfIm_;
    const float strength = std::sqrt(std::sqrt(upperRe_ * upperRe_ + upperIm_ * upperIm_) +
                                     std::sqrt(lowerRe_ * lowerRe_ + lowerIm_ * lowerIm_)) + kTinyLine;
    const float soft = (m.real() * rRe - m.imag() * rIm) / strength;

    advanceTiming();
    flushTinyState();
    return soft;
}

std::complex<float> MskDemodulator::matchedFilter(std::int64_t boundary, int fraction) const {
    const auto& taps = filters_[static_cast<std::size_t>(fraction)];
    const std::int64_t first = boundary - (kSamplesPerBit - 1);
    float re = 0.0f;
    float im = 0.0f;
    for (int i = 0; i < kFilterTaps; ++i) {
        const std::complex<float> z = history_[static_cast<std::uint64_t>(first + i) & (kHistory - 1)];
        re += taps[static_cast<std::size_t>(i)] * z.real();
        im += taps[static_cast<std::size_t>(i)] * z.imag();
    }
    return {re, im};
}

void MskDemodulator::advanceTiming() {
    // Bit boundaries sit where the two line phases agree, modulo one bit: step one bit on, then
    // move to the nearest such time.
    const float crossRe = lowerRe_ * upperRe_ + lowerIm_ * upperIm_;
    const float crossIm = lowerIm_ * upperRe_ - lowerRe_ * upperIm_;
    const double timing = fastAtan2(crossIm, crossRe) / (2.0 * kPi) * kSamplesPerBit;
    double next = nextBitTime_ + kSamplesPerBit;
    next += wrapPi((timing - next) * 2.0 * kPi / kSamplesPerBit) / (2.0 * kPi) * kSamplesPerBit;
    nextBitTime_ = next;
    // The matched filter reaches kSamplesPerBit samples past the boundary.
    decideAt_ = static_cast<std::uint64_t>(std::floor(nextBitTime_ + kSamplesPerBit)) + 1;
}

void MskDemodulator::flushTinyState() {
    // Long silence would otherwise leave the averages in denormal territory, which is slow.
    if (std::abs(upperRe_) + std::abs(upperIm_) < kTinyLine) upperRe_ = upperIm_ = 0.0f;
    if (std::abs(lowerRe_) + std::abs(lowerIm_) < kTinyLine) lowerRe_ = lowerIm_ = 0.0f;
}

}  // namespace ridod
