/*
 * Parses one audio datagram in place. parseStreamDatagram detects the optional header and returns
 * a view into the caller's bytes, and appendSamples turns that view into floats. The view's
 * samples pointer is valid only as long as the buffer it came from.
 */
#include "stream_datagram.h"

#include <cstring>

namespace ridod::lib {
namespace {

std::uint32_t readLe(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    // Bytes are read from the highest address down, so {0x34, 0x12} gives 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

}  // namespace

StreamDatagram parseStreamDatagram(const std::uint8_t* data, std::size_t size)
{
    StreamDatagram d;
    if (data == nullptr)
        return d;
    // Without the magic, or with fewer than 12 bytes, the whole buffer counts as samples. Header
    // bytes 6 and 7 are never read.
    if (size >= StreamDatagram::kHeaderBytes && std::memcmp(data, StreamDatagram::kMagic, 4) == 0) {
        d.framed = true;
        d.receiver = static_cast<std::uint16_t>(readLe(data + 4, 2));
        d.sequence = readLe(data + 8, 4);
        data += StreamDatagram::kHeaderBytes;
        size -= StreamDatagram::kHeaderBytes;
    }
    d.samples = data;
    d.sampleCount = size / 2;
    return d;
}

void appendSamples(const StreamDatagram& datagram, std::vector<float>& out)
{
    out.reserve(out.size() + datagram.sampleCount);
    for (std::size_t i = 0; i < datagram.sampleCount; ++i) {
        const auto raw = static_cast<std::uint16_t>(readLe(datagram.samples + 2 * i, 2));
        // Reading the 16 bits as signed gives -32768 to 32767; raw 0xFFFF becomes -1.0.
        out.push_back(static_cast<float>(static_cast<std::int16_t>(raw)));
    }
}

}  // namespace ridod::lib
