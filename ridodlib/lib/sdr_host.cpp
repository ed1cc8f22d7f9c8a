/*
 * Picks the IPv4 address of the SDR host from the environment and falls back to the default, with
 * a warning on stderr, when the variable holds text that does not parse.
 */
#include "sdr_host.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>

namespace ridod::lib {

in_addr sdrHostAddress()
{
    in_addr address{};
    const char* named = std::getenv(kSdrHostVariable);
    if (named != nullptr && *named != 0) {
        if (inet_pton(AF_INET, named, &address) == 1)
            return address;
        std::fprintf(stderr, "ridod decoder: %s is not an IPv4 address; using %s\n", kSdrHostVariable,
                     kDefaultSdrHost);
    }
    // An empty variable is treated as unset, so it gives the default without a warning.
    inet_pton(AF_INET, kDefaultSdrHost, &address);
    return address;
}

}  // namespace ridod::lib
