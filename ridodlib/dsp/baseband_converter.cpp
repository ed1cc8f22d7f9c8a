#include "baseband_converter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ridod_protocol.h"

namespace ridod {

namespace {
// Two cascaded 4-sample averages: nulls fall on the alias centres of the 4:1 decimation,
// which is all the anti-alias filtering the narrow MSK band needs.
constexpr std::array<float, 7> kTriangle = {1.f / 16, 2.f / 16, 3.f / 16, 4.f / 16,
                                            3.f / 16, 2.f / 16, 1.f / 16};
}  // namespace

BasebandConverter::BasebandConverter() {
    static_assert(kInputSampleRate % kOscillatorPeriod == 0);
    for (int i = 0; i < kOscillatorPeriod; ++i) {
        const double angle = -2.0 * std::numbers::pi * kCentreFrequency * i / kInputSampleRate;
        oscillator_[static_cast<std::size_t>(i)] = {static_cast<float>(std::cos(angle)),
                                                    static_cast<float>(std::sin(angle))};
    }
}

bool BasebandConverter::push(float sample, std::complex<float>& out) {
    if (std::isnan(sample)) sample = 0.0f;
    sample = std::clamp(sample, -kSampleLimit, kSampleLimit);

    history_[static_cast<std::size_t>(historyIndex_)] =
        sample * oscillator_[static_cast<std::size_t>(oscillatorIndex_)];
    if (++oscillatorIndex_ == kOscillatorPeriod) oscillatorIndex_ = 0;
    if (++historyIndex_ == kTaps) historyIndex_ = 0;
    if (++phase_ < kDecimation) return false;
    phase_ = 0;

    std::complex<float> sum{};
    int k = historyIndex_;  // oldest sample
    for (int i = 0; i < kTaps; ++i) {
        sum += kTriangle[static_cast<std::size_t>(i)] * history_[static_cast<std::size_t>(k)];
        if (++k == kTaps) k = 0;
    }
    out = sum;
    return true;
}

void BasebandConverter::reset() {
    history_.fill({});
    oscillatorIndex_ = 0;
    historyIndex_ = 0;
    phase_ = 0;
}

}  // namespace ridod
