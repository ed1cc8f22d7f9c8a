/*
 * Turns a rolling stretch of audio into display heights. add writes each sample into a ring of the
 * newest kFftSize values. heights unrolls that ring oldest first, applies a Hann window and runs
 * the in-place radix-2 fft, then maps bin magnitudes onto columns on a decibel scale. writePos_ is
 * the state the two calls share: it marks where add writes next and where heights starts reading.
 * The window, work and magnitude buffers are sized once in the constructor, so heights allocates
 * nothing.
 */
#include "spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ridod::lib {

void fft(std::vector<std::complex<float>>& data)
{
    const std::size_t n = data.size();
    // Bit-reversal permutation: j is kept as the bit-reversed value of i by adding one from the
    // top bit down, where set bits are cleared as a carry would clear them. Swapping only when i <
    // j moves each pair once. For n = 8, i = 1 gives j = 4 and i = 3 gives j = 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    // Butterfly stages: each pass doubles the transform length and joins the two halves of every
    // block with twiddle factors e^(-2πik/len), which are built up by repeated multiplication by
    // step.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<float> step(static_cast<float>(std::cos(angle)),
                                       static_cast<float>(std::sin(angle)));
        for (std::size_t start = 0; start < n; start += len) {
            std::complex<float> w(1.0f, 0.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> a = data[start + k];
                const std::complex<float> b = data[start + k + len / 2] * w;
                data[start + k] = a + b;
                data[start + k + len / 2] = a - b;
                w *= step;
            }
        }
    }
}

Spectrum::Spectrum()
    : history_(kFftSize, 0.0f)
    , window_(kFftSize)
    , work_(kFftSize)
    , magnitude_(kFftSize / 2 + 1)
{
    // Periodic Hann window, dividing by N rather than N - 1: 0 at i = 0 and 1 at i = 2048.
    for (std::size_t i = 0; i < kFftSize; ++i) {
        window_[i] = static_cast<float>(
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFftSize));
    }
}

void Spectrum::add(const float* samples, std::size_t count)
{
    // Only the newest kFftSize samples can stay in the ring, so a longer block skips its oldest
    // part; with count = 5000, the first 904 are dropped.
    if (count > kFftSize) {
        samples += count - kFftSize;
        count = kFftSize;
    }
    for (std::size_t i = 0; i < count; ++i) {
        history_[writePos_] = samples[i];
        // After this step writePos_ points at the oldest sample, which the next write replaces.
        writePos_ = (writePos_ + 1) % kFftSize;
    }
}

void Spectrum::heights(std::array<std::uint8_t, kBins>& out)
{
    // Reading from writePos_ onward unrolls the ring oldest first, so the window's taper lines up
    // with the time order.
    for (std::size_t i = 0; i < kFftSize; ++i) {
        work_[i] = {history_[(writePos_ + i) % kFftSize] * window_[i], 0.0f};
    }
    fft(work_);
    // A Hann-windowed sine of amplitude A peaks at A * N / 4.
    const double reference = kFullScale * static_cast<double>(kFftSize) / 4.0;
    for (std::size_t b = 0; b < magnitude_.size(); ++b) {
        // Only bins 0 through N/2 are kept, because for real input the upper half mirrors them.
        magnitude_[b] = std::abs(work_[b]) / static_cast<float>(reference);
    }
    // At 48 kHz a bin spans 48000 / 4096 ≈ 11.72 Hz and a column spans 6 Hz. Each column therefore
    // steps about 0.512 bins, and column 999 reads near bin 511.5.
    const double binsPerColumn = kTopHz / kBins / (kSampleRate / kFftSize);
    for (std::size_t col = 0; col < kBins; ++col) {
        const double pos = static_cast<double>(col) * binsPerColumn;
        const auto lo = static_cast<std::size_t>(pos);
        // Linear interpolation between neighbouring bins; the min keeps lo + 1 inside magnitude_.
        const double frac = pos - static_cast<double>(lo);
        const double mag =
            magnitude_[lo] * (1.0 - frac) + magnitude_[std::min(lo + 1, magnitude_.size() - 1)] * frac;
        // The 1e-12 floor keeps log10 away from zero. It gives -240 dB, far below the -90 dB
        // bottom, so silence draws height 0.
        const double db = 20.0 * std::log10(std::max(mag, 1e-12));
        // -90 dB maps to 0 and 0 dB to 255; -45 dB gives 127.5, which the cast stores as 127.
        const double height = (db + kRangeDb) / kRangeDb * kMaxHeight;
        out[col] = static_cast<std::uint8_t>(std::clamp(height, 0.0, static_cast<double>(kMaxHeight)));
    }
}

}  // namespace ridod::lib
