// Where the SDR program runs: the only host whose audio datagrams are accepted and the host that
// commands go to. 127.0.0.1 unless the environment variable RIDOD_SDR_HOST names another IPv4
// address.
#pragma once

#include <netinet/in.h>

namespace ridod::lib {

inline constexpr const char* kSdrHostVariable = "RIDOD_SDR_HOST";
inline constexpr const char* kDefaultSdrHost = "127.0.0.1";

// Reads the environment at each call; an unreadable address falls back to the default.
in_addr sdrHostAddress();

}  // namespace ridod::lib
