// Sends the SDR stream's samples to the decoders that take them: which decoder listens to which
// receiver, at what stream rate, and how many framed datagrams went missing. Knows no sockets:
// the UDP listener hands it each datagram, the C interface hands it the routing calls.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "resampler.h"
#include "ridod_decoder_api.h"
#include "ridod_sdr_link.h"

namespace ridod::lib {

class StreamRouter {
public:
    static constexpr int kMaxReceivers = SdrLink::kMaxReceivers;
    // A jump in sequence this large or larger is a restart of the sender, not lost datagrams.
    static constexpr std::uint32_t kMaxCountedGap = 1u << 16;
    // Receiver that the plain "Streaming" input and raw datagrams use.
    static constexpr int kRawStreamReceiver = 0;

    using Deliver = std::function<void(int decoder, const float* samples, std::size_t count)>;

    StreamRouter(Deliver deliver, std::atomic<std::int64_t>& lostPackets);

    // receiver -1: the decoder takes no stream. Remembers the decoder for setStreamingStatus.
    void setDecodingChannel(std::int64_t decoder, std::int64_t receiver);
    // status: receiver + 1 to start the stream for the decoder named last, 0 to stop it.
    void setStreamingStatus(std::int64_t status, std::int64_t rate);

    // From the listener's thread.
    void handleDatagram(const std::uint8_t* data, std::size_t size);

private:
    struct Route {
        int receiver = -1;
        bool streaming = false;
        Resampler resampler;
    };
    struct SequenceState {
        bool seen = false;
        std::uint32_t last = 0;
    };

    void countGap(int receiver, std::uint32_t sequence);

    Deliver deliver_;
    std::atomic<std::int64_t>& lostPackets_;
    std::mutex mutex_;
    std::array<Route, RIDOD_MAX_DECODERS> routes_;
    std::array<SequenceState, kMaxReceivers> sequences_;
    int lastNamedDecoder_ = -1;
    std::vector<float> samples_;
    std::vector<float> resampled_;
};

}  // namespace ridod::lib
