#include "msk_demodulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ridod {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr float kTinyLine = 1e-25f;

double wrapPi(double a)
{
    return a - 2.0 * kPi * std::floor((a + kPi) / (2.0 * kPi));
}

// atan2 to about 1e-5 rad, several times faster than the library's; it runs once per bit.
float fastAtan2(float y, float x)
{
    const float ax = std::abs(x);
    const float ay = std::abs(y);
    const float hi = std::max(ax, ay);
    if (hi == 0.0f)
        return 0.0f;
    const float a = std::min(ax, ay) / hi;
    const float s = a * a;
    float r =
        a *
        (0.99997726f +
         s * (-0.33262347f + s * (0.19354346f + s * (-0.11643287f + s * (0.05265332f + s * -0.01172120f)))));
    if (ay > ax)
        r = static_cast<float>(kPi / 2) - r;
    if (x < 0.0f)
        r = static_cast<float>(kPi) - r;
    return y < 0.0f ? -r : r;
}
}  // namespace

MskDemodulator::MskDemodulator()
{
    // filters_[f][i] weights sample (floor(t) - (kSamplesPerBit - 1) + i).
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
            boundaryTurn_[static_cast<std::size_t>(w * kFractions + f)] =
                std::polar(1.0f, static_cast<float>(-kPi * t / (2.0 * kSamplesPerBit)));
        }
    for (int i = 0; i < kSmoothTaps; ++i)
        smooth_[static_cast<std::size_t>(i)] =
            static_cast<float>(std::cos(kPi * (i - kSmoothDelay) / (2.0 * kSamplesPerBit)) / kSamplesPerBit);
    for (std::size_t i = 0; i < lineCosine_.size(); ++i) {
        const double a = kPi * static_cast<double>(i % kLinePeriod) / kSamplesPerBit;
        lineCosine_[i] = static_cast<float>(std::cos(a));
        lineSine_[i] = static_cast<float>(std::sin(a));
    }
    lineAlpha_ = static_cast<float>(1.0 / (kLineAverageBits * kSamplesPerBit));
    levelAlpha_ = static_cast<float>(1.0 / (kLevelAverageBits * kSamplesPerBit));
    reset();
}

void MskDemodulator::reset()
{
    sampleRe_.fill(0.0f);
    sampleIm_.fill(0.0f);
    upperRe_ = upperIm_ = lowerRe_ = lowerIm_ = 0.0f;
    level_ = 0.0f;
    // The smoothed sample belongs to kSmoothDelay samples ago; so does its line oscillator phase.
    linePhase_ = (kLinePeriod - kSmoothDelay % kLinePeriod) % kLinePeriod;
    halfRe_ = 1.0f;
    halfIm_ = 0.0f;
    count_ = 0;
    bufferStart_ = -static_cast<std::int64_t>(kKeep);
    nextBitTime_ = kSamplesPerBit;
    decideAt_ = 2 * kSamplesPerBit + 1;
}

std::size_t MskDemodulator::process(const std::complex<float>* in, std::size_t count, float* soft)
{
    std::size_t written = 0;
    for (std::size_t at = 0; at < count; at += kBlock)
        written += processBlock(in + at, std::min(kBlock, count - at), soft + written);
    return written;
}

std::size_t MskDemodulator::processBlock(const std::complex<float>* in, std::size_t count, float* soft)
{
    for (std::size_t i = 0; i < count; ++i) {
        sampleRe_[kKeep + i] = in[i].real();
        sampleIm_[kKeep + i] = in[i].imag();
    }
    prepareLineInputs(count);

    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Each sample weighs by the level of the moment, so that the lines forget a loud burst
        // as quickly as a quiet one and follow a fading signal.
        level_ += levelAlpha_ * (power_[i] - level_);
        const float weight = lineAlpha_ / (level_ + kTinyLine);
        upperRe_ += weight * upperInRe_[i] - lineAlpha_ * upperRe_;
        upperIm_ += weight * upperInIm_[i] - lineAlpha_ * upperIm_;
        lowerRe_ += weight * lowerInRe_[i] - lineAlpha_ * lowerRe_;
        lowerIm_ += weight * lowerInIm_[i] - lineAlpha_ * lowerIm_;
        if (++count_ >= decideAt_)
            soft[written++] = decideBit();
    }

    // Keep the tail for the filters of the next pass.
    for (std::size_t k = 0; k < kKeep; ++k) {
        sampleRe_[k] = sampleRe_[count + k];
        sampleIm_[k] = sampleIm_[count + k];
    }
    bufferStart_ += static_cast<std::int64_t>(count);
    return written;
}

void MskDemodulator::prepareLineInputs(std::size_t count)
{
    // The lines come from the signal smoothed by a half sine one bit long each side. Its null at
    // audio 0 Hz keeps DC and hum from mixing with the upper tone onto the lower line, and it
    // keeps most of the out-of-band noise out of the squaring. Written out rather than with
    // std::complex, whose multiply checks for NaN at every step, so that the loop vectorises.
    const auto phase = static_cast<std::size_t>(linePhase_);
    for (std::size_t i = 0; i < count; ++i) {
        float re = 0.0f;
        float im = 0.0f;
        for (std::size_t k = 0; k < static_cast<std::size_t>(kSmoothTaps); ++k) {
            re += smooth_[k] * sampleRe_[kKeep + i + 1 - kSmoothTaps + k];
            im += smooth_[k] * sampleIm_[kKeep + i + 1 - kSmoothTaps + k];
        }
        const float sqRe = re * re - im * im;
        const float sqIm = 2.0f * re * im;
        power_[i] = re * re + im * im;
        const float c = lineCosine_[phase + i];
        const float s = lineSine_[phase + i];
        upperInRe_[i] = sqRe * c + sqIm * s;
        upperInIm_[i] = sqIm * c - sqRe * s;
        lowerInRe_[i] = sqRe * c - sqIm * s;
        lowerInIm_[i] = sqIm * c + sqRe * s;
    }
    linePhase_ = static_cast<int>((phase + count) % kLinePeriod);
}

void MskDemodulator::followCarrier()
{
    // Half the angle of the upper line; of its two values take the one nearer the last, since a
    // jump of pi here would invert every bit from here on.
    const float mag = std::sqrt(upperRe_ * upperRe_ + upperIm_ * upperIm_);
    if (!(mag > kTinyLine))
        return;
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

float MskDemodulator::decideBit()
{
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
    const float strength = std::sqrt(level_) + kTinyLine;
    const float soft = (m.real() * rRe - m.imag() * rIm) / strength;

    advanceTiming();
    flushTinyState();
    return soft;
}

std::complex<float> MskDemodulator::matchedFilter(std::int64_t boundary, int fraction) const
{
    const auto& taps = filters_[static_cast<std::size_t>(fraction)];
    const std::int64_t first = boundary - (kSamplesPerBit - 1) - bufferStart_;
    // The timing rules keep the span inside the buffer; a guard costs nothing next to a wrong read.
    if (first < 0 || first + kFilterTaps > static_cast<std::int64_t>(sampleRe_.size()))
        return {};
    const auto at = static_cast<std::size_t>(first);
    float re = 0.0f;
    float im = 0.0f;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kFilterTaps); ++i) {
        re += taps[i] * sampleRe_[at + i];
        im += taps[i] * sampleIm_[at + i];
    }
    return {re, im};
}

void MskDemodulator::advanceTiming()
{
    // Bit boundaries sit where the two line phases agree, modulo one bit: step one bit on, then
    // move towards the nearest such time.
    const float crossRe = lowerRe_ * upperRe_ + lowerIm_ * upperIm_;
    const float crossIm = lowerIm_ * upperRe_ - lowerRe_ * upperIm_;
    const double timing = fastAtan2(crossIm, crossRe) / (2.0 * kPi) * kSamplesPerBit;
    double next = nextBitTime_ + kSamplesPerBit;
    const double offset = wrapPi((timing - next) * 2.0 * kPi / kSamplesPerBit) / (2.0 * kPi) * kSamplesPerBit;
    // A limited step keeps the bit clock near its rate when noise throws the estimate about, and
    // bounds the number of bits a pass can produce.
    next += std::clamp(offset, -kMaxTimingStep, kMaxTimingStep);
    nextBitTime_ = next;
    // The matched filter reaches kSamplesPerBit samples past the boundary.
    decideAt_ = static_cast<std::int64_t>(std::floor(nextBitTime_ + kSamplesPerBit)) + 1;
}

void MskDemodulator::flushTinyState()
{
    // Long silence would otherwise leave the averages in denormal territory, which is slow.
    if (std::abs(upperRe_) + std::abs(upperIm_) < kTinyLine)
        upperRe_ = upperIm_ = 0.0f;
    if (std::abs(lowerRe_) + std::abs(lowerIm_) < kTinyLine)
        lowerRe_ = lowerIm_ = 0.0f;
    if (level_ < kTinyLine)
        level_ = 0.0f;
}

}  // namespace ridod
