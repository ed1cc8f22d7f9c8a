/*
 * Turns samples into datagram bytes. Both builders write each sample as two little-endian bytes
 * after a zero-filled header area; the framed builder then writes its magic, receiver, a zero
 * reserved field and the sequence into that header.
 */
#include "audio_datagram.h"

#include <cstring>

namespace ridod::sdrsim {
namespace {

void putU16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Low half first, so a sequence of 0x01020304 goes out as the bytes 04 03 02 01.
void putU32(std::uint8_t* at, std::uint32_t value)
{
    putU16(at, static_cast<std::uint16_t>(value & 0xFFFF));
    putU16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

// A datagram of `headerBytes` zero bytes followed by the samples.
std::vector<std::uint8_t> withSamples(std::size_t headerBytes, std::span<const std::int16_t> samples)
{
    // The vector starts zeroed, so header bytes that are never written stay 0. A negative sample
    // keeps its bit pattern through the cast: -2 is written FE FF.
    std::vector<std::uint8_t> out(headerBytes + samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        putU16(out.data() + headerBytes + 2 * i, static_cast<std::uint16_t>(samples[i]));
    return out;
}

}  // namespace

std::vector<std::uint8_t> buildRawDatagram(std::span<const std::int16_t> samples)
{
    return withSamples(0, samples);
}

std::vector<std::uint8_t> buildFramedDatagram(std::uint16_t receiver, std::uint32_t sequence,
                                              std::span<const std::int16_t> samples)
{
    std::vector<std::uint8_t> out = withSamples(kFrameHeaderBytes, samples);
    std::memcpy(out.data(), kFrameMagic, sizeof kFrameMagic);
    putU16(out.data() + 4, receiver);
    putU16(out.data() + 6, 0);  // reserved
    putU32(out.data() + 8, sequence);
    return out;
}

}  // namespace ridod::sdrsim
