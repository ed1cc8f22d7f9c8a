/*
 * Converts one stream of float samples from the input rate to kOutputRate. configure() precomputes
 * kPhases rows of windowed-sinc taps. process() appends input to buffer_ and, for each output time
 * pos_, takes the dot product of the taps of the nearest phase with the 2 * half_ input samples
 * around it. After each call it drops the samples that no later output reaches. Equal rates pass
 * samples straight through.
 */
#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ridod::lib {
namespace {

constexpr int kZeroCrossings = 8;     // of the sinc, either side
constexpr std::size_t kPhases = 512;  // output times between two input samples, rounded to these
constexpr double kPassband = 0.9;     // leaves room for the filter's transition band

}  // namespace

void Resampler::setInputRate(std::int64_t rate)
{
    // An unchanged rate keeps the filter's history; only a real change rebuilds the tables and
    // clears buffer_.
    rate = std::clamp(rate, kMinRate, kMaxRate);
    if (rate == inRate_ && configured_)
        return;
    inRate_ = rate;
    configure();
}

void Resampler::configure()
{
    configured_ = true;
    step_ = static_cast<double>(inRate_) / kOutputRate;
    // When downsampling, the cutoff follows the output's band. For 96000 Hz input, step_ is 2,
    // cutoff 0.45, reach 17.8 and half_ 18, giving 36 taps. For 24000 Hz input, step_ is 0.5,
    // cutoff 0.9 and half_ 9.
    const double cutoff = std::min(1.0, 1.0 / step_) * kPassband;
    const double reach = kZeroCrossings / cutoff;
    half_ = static_cast<std::size_t>(std::ceil(reach));
    const std::size_t taps = 2 * half_;
    phases_.assign(kPhases * taps, 0.0f);
    for (std::size_t p = 0; p < kPhases; ++p) {
        const double frac = static_cast<double>(p) / kPhases;
        for (std::size_t k = 0; k < taps; ++k) {
            // Tap k weighs input sample floor(pos) - half_ + 1 + k.
            const double t = frac + static_cast<double>(half_) - 1.0 - static_cast<double>(k);
            const double x = t * cutoff;
            if (std::fabs(x) >= kZeroCrossings)
                continue;
            const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / kZeroCrossings);
            // The factor cutoff scales the taps so that a constant input gives about the same
            // constant output when the band is narrowed.
            phases_[p * taps + k] = static_cast<float>(sinc * window * cutoff);
        }
    }
    // half_ zeros of silence give the first output, at pos_ = half_, a full history behind it.
    buffer_.assign(half_, 0.0f);
    pos_ = static_cast<double>(half_);
}

void Resampler::process(const float* in, std::size_t count, std::vector<float>& out)
{
    if (!configured_)
        configure();
    if (inRate_ == kOutputRate) {
        out.insert(out.end(), in, in + count);
        return;
    }
    buffer_.insert(buffer_.end(), in, in + count);
    const std::size_t taps = 2 * half_;
    for (;;) {
        const auto base = static_cast<std::size_t>(pos_);
        // Taps reach up to buffer_[base + half_], so an output is made only once that sample has
        // arrived.
        if (base + half_ >= buffer_.size())
            break;
        // A fraction close to 1 would round to row kPhases, one row past the table, so it is held
        // at the last row.
        const auto phase = std::min(
            static_cast<std::size_t>((pos_ - static_cast<double>(base)) * kPhases + 0.5), kPhases - 1);
        const float* x = buffer_.data() + base + 1 - half_;
        const float* h = phases_.data() + phase * taps;
        float sum = 0.0f;
        for (std::size_t k = 0; k < taps; ++k)
            sum += x[k] * h[k];
        out.push_back(sum);
        pos_ += step_;
    }
    // Drop what no later output reaches.
    const auto base = static_cast<std::size_t>(pos_);
    // This keeps buffer_[base + 1 - half_] onward, where the next output's first tap falls, and
    // afterwards floor(pos_) equals half_ - 1. That is why base + 1 - half_ never goes below zero.
    const std::size_t drop = std::min(base + 1 - half_, buffer_.size());
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(drop));
    pos_ -= static_cast<double>(drop);
}

}  // namespace ridod::lib
