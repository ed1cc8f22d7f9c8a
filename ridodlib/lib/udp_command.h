// Sends one command datagram to the SDR program (SendUdpCommand).
#pragma once

#include <cstdint>

namespace ridod::lib {

// Largest payload of one UDP datagram over IPv4.
inline constexpr std::int64_t kMaxUdpPayload = 65507;
inline constexpr std::int64_t kMaxUdpPort = 65535;

// Sends the bytes as one datagram to the SDR host on that port; false when the arguments are
// unusable or sending failed.
bool sendUdpCommand(const char* bytes, std::int64_t length, std::int64_t port);

}  // namespace ridod::lib
