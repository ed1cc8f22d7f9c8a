/*
 * Routes stream audio to decoders in three steps. setDecodingChannel sets a decoder's receiver and
 * remembers that decoder. setStreamingStatus then starts or stops streaming for the decoder
 * remembered last. handleDatagram parses each datagram, counts sequence gaps per receiver, and
 * passes the samples through each matching decoder's resampler to deliver_. All three methods hold
 * the one mutex, so routing changes never interleave with datagrams from the listener thread, and
 * deliver_ runs with that mutex held.
 */
#include "stream_router.h"

#include "stream_datagram.h"

namespace ridod::lib {

StreamRouter::StreamRouter(Deliver deliver, std::atomic<std::int64_t>& lostPackets)
    : deliver_(std::move(deliver))
    , lostPackets_(lostPackets)
{}

void StreamRouter::setDecodingChannel(std::int64_t decoder, std::int64_t receiver)
{
    std::lock_guard lock(mutex_);
    // An out-of-range decoder also clears the remembered one, so a following setStreamingStatus
    // does nothing.
    if (decoder < 0 || decoder >= RIDOD_MAX_DECODERS) {
        lastNamedDecoder_ = -1;
        return;
    }
    lastNamedDecoder_ = static_cast<int>(decoder);
    Route& route = routes_[decoder];
    route.receiver = receiver >= 0 && receiver < kMaxReceivers ? static_cast<int>(receiver) : -1;
    if (route.receiver < 0)
        route.streaming = false;
}

void StreamRouter::setStreamingStatus(std::int64_t status, std::int64_t rate)
{
    std::lock_guard lock(mutex_);
    if (lastNamedDecoder_ < 0)
        return;
    Route& route = routes_[lastNamedDecoder_];
    // status counts receivers from 1: status 1 selects receiver 0, while 0, negatives and values
    // above kMaxReceivers stop the stream.
    if (status <= 0 || status > kMaxReceivers) {
        route.streaming = false;
        return;
    }
    route.receiver = static_cast<int>(status - 1);
    route.streaming = true;
    route.resampler.setInputRate(rate);
}

void StreamRouter::countGap(int receiver, std::uint32_t sequence)
{
    SequenceState& state = sequences_[receiver];
    if (!state.seen) {
        state = {true, sequence};
        return;
    }
    // Unsigned subtraction gives the forward distance across wraparound: last 0xFFFFFFFF and
    // sequence 2 give ahead 3, so 2 datagrams are counted lost.
    const std::uint32_t ahead = sequence - state.last;  // wraps like the sender's counter
    if (ahead == 0)
        return;  // a duplicate
    if (ahead < kMaxCountedGap) {
        lostPackets_.fetch_add(ahead - 1, std::memory_order_relaxed);
        state.last = sequence;
    } else if (ahead <= ~std::uint32_t{0} - kMaxCountedGap) {
        state.last = sequence;  // the sender started again
    }
    // Otherwise a late datagram: its gap was counted when its successor came.
}

void StreamRouter::handleDatagram(const std::uint8_t* data, std::size_t size)
{
    const StreamDatagram datagram = parseStreamDatagram(data, size);
    const int receiver = datagram.framed ? datagram.receiver : kRawStreamReceiver;
    // Datagrams for receivers outside the table are dropped before the lock is taken or any gap is
    // counted.
    if (receiver >= kMaxReceivers)
        return;

    std::lock_guard lock(mutex_);
    // Gap counting comes before the empty check, so a framed datagram with no samples still
    // advances its receiver's sequence.
    if (datagram.framed)
        countGap(receiver, datagram.sequence);
    if (datagram.sampleCount == 0)
        return;
    samples_.clear();
    appendSamples(datagram, samples_);
    for (int d = 0; d < RIDOD_MAX_DECODERS; ++d) {
        Route& route = routes_[d];
        if (!route.streaming || route.receiver != receiver)
            continue;
        // Each matching decoder runs its own resampler over the same input, since each route has
        // its own input rate. resampled_ is cleared and reused rather than reallocated.
        resampled_.clear();
        route.resampler.process(samples_.data(), samples_.size(), resampled_);
        if (!resampled_.empty())
            deliver_(d, resampled_.data(), resampled_.size());
    }
}

}  // namespace ridod::lib
