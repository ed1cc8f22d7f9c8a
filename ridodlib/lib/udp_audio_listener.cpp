/*
 * Owns a bound UDP socket and an eventfd, plus a thread that waits on both. open creates and binds
 * the socket, and the private constructor then starts run, which passes each datagram from the SDR
 * host to the handler on that thread. The destructor sets stop_ and writes the eventfd so that
 * poll returns at once. It then joins the thread and only afterwards closes both descriptors, so
 * run never polls a closed descriptor. Until destruction finishes, the handler is called from the
 * listener's own thread.
 */
#include "udp_audio_listener.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ridod::lib {

std::unique_ptr<UdpAudioListener> UdpAudioListener::open(std::uint16_t port, bool loopback, in_addr sdrHost,
                                                         Handler handler, int& error)
{
    // error is set to 0 first, so 0 after a non-null result means success.
    error = 0;
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        error = errno;
        return nullptr;
    }
    // Room for bursts; the system may grant less.
    const int receiveBuffer = kReceiveBufferBytes;
    ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(loopback ? INADDR_LOOPBACK : INADDR_ANY);
    // On bind failure the socket is closed before returning, so a failed open holds no descriptor.
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = errno;
        std::fprintf(stderr, "ridod decoder: cannot listen for audio on UDP port %u: %s\n", port,
                     std::strerror(error));
        ::close(s);
        return nullptr;
    }
    // Only the destructor writes this eventfd and run never reads it. The loop ends through stop_;
    // the eventfd only cuts the wait short.
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        error = errno;
        ::close(s);
        return nullptr;
    }
    return std::unique_ptr<UdpAudioListener>(new UdpAudioListener(s, wake, sdrHost, std::move(handler)));
}

UdpAudioListener::UdpAudioListener(int socket, int wake, in_addr sdrHost, Handler handler)
    : socket_(socket)
    , wake_(wake)
    , sdrHost_(sdrHost)
    , handler_(std::move(handler))
{
    // The thread starts last, after every member that run reads has been set, stop_ included.
    thread_ = std::thread(&UdpAudioListener::run, this);
}

UdpAudioListener::~UdpAudioListener()
{
    stop_.store(true);
    const std::uint64_t one = 1;
    // The write makes wake_ readable, so a poll in progress returns at once instead of after up to
    // 200 ms.
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    if (thread_.joinable())
        thread_.join();
    ::close(socket_);
    ::close(wake_);
}

void UdpAudioListener::run()
{
    std::vector<std::uint8_t> buffer(kMaxDatagramBytes + 1);
    while (!stop_.load()) {
        pollfd fds[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
        // A timeout, an error, or readiness of wake_ alone all loop back to check stop_. The 200
        // ms timeout caps how long a set stop_ can go unnoticed.
        const int ready = ::poll(fds, 2, kPollMilliseconds);
        if (ready <= 0 || !(fds[0].revents & POLLIN))
            continue;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        // MSG_DONTWAIT keeps recvfrom from blocking if the datagram that poll reported is no
        // longer there.
        const ssize_t n = ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0)
            continue;
        // Datagrams from any other address are dropped. Both addresses are compared in network
        // byte order.
        if (from.sin_family != AF_INET || from.sin_addr.s_addr != sdrHost_.s_addr)
            continue;
        // The buffer is reused for the next datagram, so the handler must be done with the bytes
        // when it returns.
        handler_(buffer.data(), static_cast<std::size_t>(n));
    }
}

}  // namespace ridod::lib
