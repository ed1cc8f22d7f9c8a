#include "baseband_converter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ridod_protocol.h"

namespace ridod {

namespace {
// Two cascaded 4-sample averages: nulls fall on the alias centres of the 4:1 decimation,
// which is all the anti-alias filtering the narrow MSK band needs. Oldest sample first.
constexpr std::array<float, 7> kTriangle = {1.f / 16, 2.f / 16, 3.f / 16, 4.f / 16,
                                            3.f / 16, 2.f / 16, 1.f / 16};

float tame(float sample)
{
    if (std::isnan(sample))
        return 0.0f;
    return std::clamp(sample, -BasebandConverter::kSampleLimit, BasebandConverter::kSampleLimit);
}
}  // namespace

BasebandConverter::BasebandConverter()
{
    static_assert(kInputSampleRate % kOscillatorPeriod == 0);
    static_assert(kOscillatorPeriod % kDecimation == 0);
    for (int i = 0; i < kOscillatorPeriod; ++i) {
        const double angle = -2.0 * std::numbers::pi * kCentreFrequency * i / kInputSampleRate;
        cosine_[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(angle));
        sine_[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(angle));
    }
}

std::size_t BasebandConverter::process(const float* in, std::size_t count, std::complex<float>* out)
{
    std::size_t written = 0;
    for (std::size_t at = 0; at < count; at += kBlock)
        written += processBlock(in + at, std::min(kBlock, count - at), out + written);
    return written;
}

std::size_t BasebandConverter::processBlock(const float* in, std::size_t count, std::complex<float>* out)
{
    constexpr std::size_t kCarry = kTaps - 1;
    // Mix in runs that do not wrap the oscillator table, so the loop vectorises.
    for (std::size_t i = 0; i < count;) {
        const auto o = static_cast<std::size_t>(oscillatorIndex_);
        const std::size_t run = std::min(count - i, static_cast<std::size_t>(kOscillatorPeriod) - o);
        for (std::size_t k = 0; k < run; ++k) {
            const float x = tame(in[i + k]);
            mixedRe_[kCarry + i + k] = x * cosine_[o + k];
            mixedIm_[kCarry + i + k] = x * sine_[o + k];
        }
        oscillatorIndex_ = static_cast<int>((o + run) % kOscillatorPeriod);
        i += run;
    }
    // An output follows every kDecimation-th input sample, over the kTaps samples ending there.
    std::size_t written = 0;
    for (auto last = static_cast<std::size_t>(kDecimation - 1 - phase_); last < count; last += kDecimation) {
        float re = 0.0f;
        float im = 0.0f;
        for (std::size_t k = 0; k < static_cast<std::size_t>(kTaps); ++k) {
            re += kTriangle[k] * mixedRe_[last + k];
            im += kTriangle[k] * mixedIm_[last + k];
        }
        out[written++] = {re, im};
    }
    phase_ = static_cast<int>((static_cast<std::size_t>(phase_) + count) % kDecimation);
    for (std::size_t k = 0; k < kCarry; ++k) {
        mixedRe_[k] = mixedRe_[count + k];
        mixedIm_[k] = mixedIm_[count + k];
    }
    return written;
}

void BasebandConverter::reset()
{
    mixedRe_.fill(0.0f);
    mixedIm_.fill(0.0f);
    oscillatorIndex_ = 0;
    phase_ = 0;
}

}  // namespace ridod
