/*
 * Runs one decoder. push() copies samples into a bounded queue and, on first use, starts a thread
 * that drains it. That thread builds its processor from the factory and conditions each slice in
 * place (gain, clipping, non-finite samples to zero). The slice then feeds the level meter, the
 * spectrum and the display before the same samples reach the processor. Decoded blocks come back
 * through onBlock on that thread, which updates the atomic counters and queues text for readText.
 * stop() is final: after it, start() does nothing and push() refuses.
 */
#include "decoder_channel.h"

#include <algorithm>
#include <cmath>

namespace ridod::lib {

DecoderChannel::DecoderChannel(ProcessorFactory factory)
    : factory_(std::move(factory))
{}

DecoderChannel::~DecoderChannel()
{
    stop();
}

void DecoderChannel::start()
{
    std::lock_guard lock(threadMutex_);
    // stopped_ is checked under the same mutex stop() holds, so a start that races a stop cannot
    // launch a thread after the join; joinable() prevents a second thread.
    if (stopped_ || thread_.joinable())
        return;
    thread_ = std::thread(&DecoderChannel::run, this);
}

void DecoderChannel::stop()
{
    std::lock_guard lock(threadMutex_);
    stopped_ = true;
    // Set before the join so the run loop leaves within one slice, and so push() can refuse
    // without taking the mutex.
    stopping_.store(true);
    queue_.close();
    if (thread_.joinable())
        thread_.join();
}

bool DecoderChannel::push(const float* samples, std::size_t count)
{
    // An empty push counts as accepted and does not start the thread.
    if (samples == nullptr || count == 0)
        return true;
    if (stopping_.load(std::memory_order_relaxed))
        return false;
    start();
    return queue_.push(samples, count);
}

void DecoderChannel::resetPackets()
{
    good_.store(0, std::memory_order_relaxed);
    bad_.store(0, std::memory_order_relaxed);
}

void DecoderChannel::setGain(double gain)
{
    if (std::isnan(gain))
        return;
    gain_.store(static_cast<float>(std::clamp(gain, 0.0, 1.0)), std::memory_order_relaxed);
}

void DecoderChannel::run()
{
    // The processor is built and destroyed on the decoder thread, so the receiver and every
    // onBlock call stay on that thread.
    const std::unique_ptr<SampleProcessor> processor =
        factory_([this](const ridod::DecodedBlock& block) { onBlock(block); });
    while (auto block = queue_.pop()) {
        std::vector<float>& samples = *block;
        // stopping_ is checked once per slice of 4800 samples (100 ms at 48 kHz), so a stop waits
        // at most one slice, not a whole 720000-sample chunk.
        for (std::size_t at = 0; at < samples.size() && !stopping_.load(std::memory_order_relaxed);
             at += kSliceSamples) {
            const std::size_t n = std::min(kSliceSamples, samples.size() - at);
            // Conditioning rewrites the slice in place, so the processor sees the gained and
            // clipped samples.
            processSlice(samples.data() + at, n);
            processor->process(samples.data() + at, n);
        }
        queue_.recycle(std::move(samples));
    }
}

void DecoderChannel::processSlice(float* samples, std::size_t count)
{
    condition(samples, count);
    level_.add(samples, count);
    spectrum_.add(samples, count);
    drawDisplay();
}

void DecoderChannel::condition(float* samples, std::size_t count) const
{
    const float gain = gain_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i) {
        const float s = samples[i];
        // NaN and infinities carry no audio; huge values are clipped like an overdriven input.
        samples[i] = std::isfinite(s) ? std::clamp(s * gain, kMinSample, kMaxSample) : 0.0f;
    }
}

void DecoderChannel::drawDisplay()
{
    std::uint8_t* display = display_.load(std::memory_order_relaxed);
    if (display == nullptr)
        return;
    const auto now = std::chrono::steady_clock::now();
    // Redraws at most once per 100 ms, however small the slices are.
    if (now - lastDisplay_ < kDisplayInterval)
        return;
    lastDisplay_ = now;
    spectrum_.heights(heights_);
    // The application's paint reads the buffer while this thread writes it.
    for (std::size_t i = 0; i < heights_.size(); ++i) {
        // Writes each byte through atomic_ref so the paint's concurrent reads are not a data race;
        // relaxed order means one frame may mix old and new heights.
        std::atomic_ref<std::uint8_t>(display[i]).store(heights_[i], std::memory_order_relaxed);
    }
}

void DecoderChannel::onBlock(const ridod::DecodedBlock& block)
{
    if (!block.crcOk) {
        bad_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // With suppression on, a block that passed its check but still has parity errors counts as
    // good, yet its text is never queued.
    if (block.parityErrorsRemain && suppressParity_.load(std::memory_order_relaxed)) {
        good_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // A message that cannot be queued is lost, so it counts as bad rather than good.
    if (messages_.push(block.text)) {
        good_.fetch_add(1, std::memory_order_relaxed);
    } else {
        bad_.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace ridod::lib
