// Reads one datagram of the SDR audio stream: either raw signed 16-bit little-endian samples, or
// a framed datagram ("RDA1", receiver, reserved, sequence, then samples). Pure parsing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ridod::lib {

struct StreamDatagram {
    static constexpr char kMagic[4] = {'R', 'D', 'A', '1'};
    static constexpr std::size_t kHeaderBytes = 12;

    bool framed = false;
    std::uint16_t receiver = 0;  // 0 for a raw datagram
    std::uint32_t sequence = 0;  // framed datagrams only
    const std::uint8_t* samples = nullptr;
    std::size_t sampleCount = 0;  // a trailing odd byte is not a sample
};

StreamDatagram parseStreamDatagram(const std::uint8_t* data, std::size_t size);

// Appends the datagram's samples as floats on the 16-bit scale.
void appendSamples(const StreamDatagram& datagram, std::vector<float>& out);

}  // namespace ridod::lib
