/*
 * Implements Receiver as a three-stage chain held in Impl: baseband converter, MSK demodulator,
 * block framer. process() cuts the audio into slices of at most 4096 samples. Each slice is turned
 * into baseband, then demodulated into soft bits, and each bit is pushed to the framer, whose sink
 * reports finished blocks from inside the call. reset() lets the framer end its block before the
 * two signal stages are cleared.
 */
#include "ridod_receiver.h"

#include <algorithm>
#include <array>
#include <complex>

#include "baseband_converter.h"
#include "block_framer.h"
#include "msk_demodulator.h"

namespace ridod {

// The pipeline, in the order a sample travels through it.
// Audio goes through in slices so that each stage runs a tight loop over a small buffer.
struct Receiver::Impl {
    static_assert(BasebandConverter::kOutputRate == MskDemodulator::kSampleRate);
    static constexpr std::size_t kSliceSamples = 4096;
    static constexpr std::size_t kSliceBaseband = kSliceSamples / BasebandConverter::kDecimation + 1;

    explicit Impl(Sink sink)
        : framer(std::move(sink))
    {}

    BasebandConverter baseband;
    std::array<std::complex<float>, kSliceBaseband> slice{};
    MskDemodulator demodulator;
    // Sized at compile time by the demodulator's own bound for a full slice of baseband, so no
    // slice can make it write past the end.
    std::array<float, MskDemodulator::maxBits(kSliceBaseband)> softBits{};
    BlockFramer framer;
};

Receiver::Receiver(Sink sink)
    : impl_(std::make_unique<Impl>(std::move(sink)))
{}

Receiver::~Receiver() = default;

void Receiver::process(const float* samples, std::size_t count)
{
    if (samples == nullptr)
        return;
    Impl& p = *impl_;
    for (std::size_t at = 0; at < count; at += Impl::kSliceSamples) {
        // The last slice takes what is left: 10000 samples go through as 4096, 4096 and 1808.
        const std::size_t n = std::min(Impl::kSliceSamples, count - at);
        const std::size_t made = p.baseband.process(samples + at, n, p.slice.data());
        const std::size_t bits = p.demodulator.process(p.slice.data(), made, p.softBits.data());
        for (std::size_t i = 0; i < bits; ++i)
            p.framer.pushBit(p.softBits[i]);
    }
}

void Receiver::reset()
{
    // The framer finishes first, so a block in progress is reported before the stages that fed it
    // lose their state.
    impl_->framer.finish();
    impl_->baseband.reset();
    impl_->demodulator.reset();
}

}  // namespace ridod
