#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ridodlib {
namespace {

constexpr int kHalfWidth = 8;          // zero crossings of the sinc either side
constexpr int kTableSteps = 512;
constexpr double kPassband = 0.9;      // leaves room for the filter's transition band

}  // namespace

void Resampler::setInputRate(std::int64_t rate)
{
    rate = std::clamp(rate, kMinRate, kMaxRate);
    if (rate == inRate_ && !table_.empty()) return;
    inRate_ = rate;
    configure();
}

void Resampler::configure()
{
    step_ = static_cast<double>(inRate_) / kOutputRate;
    cutoff_ = std::min(1.0, 1.0 / step_) * kPassband;
    reach_ = kHalfWidth / cutoff_;
    table_.resize(kHalfWidth * kTableSteps + 2);
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const double x = static_cast<double>(i) / kTableSteps;
        const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double w = x >= kHalfWidth ? 0.0 : 0.5 + 0.5 * std::cos(std::numbers::pi * x / kHalfWidth);
        table_[i] = static_cast<float>(sinc * w);
    }
    buffer_.assign(static_cast<std::size_t>(std::ceil(reach_)), 0.0f);
    pos_ = static_cast<double>(buffer_.size());
}

float Resampler::kernel(double t) const
{
    const double x = std::fabs(t) * cutoff_ * kTableSteps;
    const auto i = static_cast<std::size_t>(x);
    if (i + 1 >= table_.size()) return 0.0f;
    const double frac = x - static_cast<double>(i);
    return static_cast<float>(table_[i] * (1.0 - frac) + table_[i + 1] * frac);
}

void Resampler::process(const float* in, std::size_t count, std::vector<float>& out)
{
    if (table_.empty()) configure();
    if (inRate_ == kOutputRate) {
        out.insert(out.end(), in, in + count);
        return;
    }
    buffer_.insert(buffer_.end(), in, in + count);
    while (pos_ + reach_ + 1.0 < static_cast<double>(buffer_.size())) {
        const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(pos_ - reach_)));
        const auto last = static_cast<std::size_t>(std::floor(pos_ + reach_));
        double sum = 0.0;
        for (std::size_t k = first; k <= last; ++k) {
            sum += buffer_[k] * kernel(pos_ - static_cast<double>(k));
        }
        out.push_back(static_cast<float>(sum * cutoff_));
        pos_ += step_;
    }
    // Drop what no later output reaches.
    const double keepFrom = std::floor(pos_ - reach_) - 1.0;
    if (keepFrom > 0.0) {
        const auto drop = std::min(static_cast<std::size_t>(keepFrom), buffer_.size());
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(drop));
        pos_ -= static_cast<double>(drop);
    }
}

}  // namespace ridodlib
