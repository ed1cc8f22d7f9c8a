// The loopback link to an SDR program: its three ports and the limits on what it may report.
// Shared by the decoder library, the application and the simulated SDR program, so that all
// three agree; plain C++, no Qt.
#pragma once

#include <cstdint>

namespace ridod::SdrLink {

// Ports of plug-in mode, all on the SDR host.
inline constexpr std::uint16_t kReplyPort = 58283;    // the SDR program's replies come here
inline constexpr std::uint16_t kCommandPort = 58284;  // commands go to the SDR program here
inline constexpr std::uint16_t kAudioPort = 58286;    // the SDR program streams its audio here

// What is read from the SDR program is clamped to these: receiver count 0..kMaxReceivers,
// stream rate kMinStreamRate..kMaxStreamRate Hz.
inline constexpr int kMaxReceivers = 64;
inline constexpr int kMinStreamRate = 8000;
inline constexpr int kMaxStreamRate = 384000;

}  // namespace ridod::SdrLink
