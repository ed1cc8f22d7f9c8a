/*
 * Sends one datagram on a new IPv4 socket to the address from sdrHostAddress, then closes the
 * socket. It reports success only when sendto took every byte.
 */
#include "udp_command.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sdr_host.h"

namespace ridod::lib {

bool sendUdpCommand(const char* bytes, std::int64_t length, std::int64_t port)
{
    // The length must fit one IPv4 UDP payload (1 to 65507 bytes) and the port must be 1 to 65535,
    // so the port's cast to uint16_t cannot wrap.
    if (bytes == nullptr || length <= 0 || length > kMaxUdpPayload || port <= 0 || port > kMaxUdpPort)
        return false;
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr = sdrHostAddress();
    const ssize_t sent = ::sendto(s, bytes, static_cast<std::size_t>(length), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(s);
    return sent == length;
}

}  // namespace ridod::lib
