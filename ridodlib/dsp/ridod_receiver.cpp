#include "ridod_receiver.h"

#include "baseband_converter.h"
#include "block_framer.h"
#include "msk_demodulator.h"

namespace ridod {

// The pipeline, in the order a sample travels through it.
struct Receiver::Impl {
    explicit Impl(Sink sink) : framer(std::move(sink)) {}

    BasebandConverter baseband;
    MskDemodulator demodulator;
    BlockFramer framer;
};

Receiver::Receiver(Sink sink) : impl_(std::make_unique<Impl>(std::move(sink))) {}

Receiver::~Receiver() = default;

void Receiver::process(const float* samples, std::size_t count) {
    if (samples == nullptr) return;
    Impl& p = *impl_;
    std::complex<float> z;
    float soft = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        if (!p.baseband.push(samples[i], z)) continue;
        if (p.demodulator.push(z, soft)) p.framer.pushBit(soft);
    }
}

void Receiver::reset() {
    impl_->framer.finish();
    impl_->baseband.reset();
    impl_->demodulator.reset();
}

}  // namespace ridod
