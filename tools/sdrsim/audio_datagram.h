// Builds the datagrams of the SDR audio stream: raw signed 16-bit little-endian samples, or framed
// ones that begin "RDA1", receiver, reserved 0 and sequence (all little-endian) before the samples.
// Used by the audio streamer of ridod-sdrsim.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ridod::sdrsim {

inline constexpr char kFrameMagic[4] = {'R', 'D', 'A', '1'};
inline constexpr std::size_t kFrameHeaderBytes = 12;

std::vector<std::uint8_t> buildRawDatagram(std::span<const std::int16_t> samples);
std::vector<std::uint8_t> buildFramedDatagram(std::uint16_t receiver, std::uint32_t sequence,
                                              std::span<const std::int16_t> samples);

}  // namespace ridod::sdrsim
