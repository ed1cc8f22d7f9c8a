// Loopback UDP sockets for tests of the library's SDR audio stream and command sending.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace ridod::test {

// Owns one IPv4 datagram socket for as long as the object lives. The constructor binds it and
// stores any failure instead of throwing, so a test asserts bound() and prints error().
class UdpSocket {
public:
    // Bound to address:port (port 0: any free port); reuse off, so binding a port in use fails.
    explicit UdpSocket(const char* address = "127.0.0.1", std::uint16_t port = 0)
    {
        // SOCK_CLOEXEC keeps this descriptor out of any child process that a test starts.
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        inet_pton(AF_INET, address, &a.sin_addr);
        // bound_ and error_ are the only record of a bind failure; the socket stays open either
        // way and is closed by the destructor.
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (!bound_)
            error_ = std::string("cannot bind UDP ") + address + ":" + std::to_string(port) + ": " +
                     std::strerror(errno);
    }
    ~UdpSocket() { ::close(fd_); }
    // Copying is removed because two copies would close the same descriptor.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool bound() const { return bound_; }
    // Why the bind failed, naming the address and port; empty when bound.
    const std::string& error() const { return error_; }
    // With port 0 the kernel picks the port at bind time, and getsockname reads back the port it
    // chose.
    std::uint16_t port() const
    {
        sockaddr_in a{};
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        return ntohs(a.sin_port);
    }
    // Returns true only when the whole datagram was handed over in a single sendto call.
    bool sendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes, const char* address = "127.0.0.1")
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        inet_pton(AF_INET, address, &a.sin_addr);
        return ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
               static_cast<ssize_t>(bytes.size());
    }
    // One datagram, or nothing within the wait.
    bool receive(std::vector<std::uint8_t>& bytes, std::chrono::milliseconds wait)
    {
        // poll waits for up to the given time. Any result other than one ready descriptor, whether
        // a timeout or an error, reports that nothing was received.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) != 1)
            return false;
        // 70000 bytes is more than the largest IPv4 UDP payload, so one recv takes the whole
        // datagram. The vector is then cut to the size actually received.
        bytes.resize(70000);
        const ssize_t n = ::recv(fd_, bytes.data(), bytes.size(), 0);
        if (n < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(n));
        return true;
    }

private:
    int fd_ = -1;
    bool bound_ = false;
    std::string error_;
};

// A port that was free a moment ago.
inline std::uint16_t freePort()
{
    // The probe is closed on return, so its port is free again, but another socket may take it
    // before the caller binds it.
    UdpSocket probe;
    return probe.port();
}

// Writes the lowest `bytes` bytes of value, lowest byte first; for example, 0x0102 with bytes 2
// gives 02 01.
inline void appendLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::vector<std::uint8_t> rawDatagram(const std::int16_t* samples, std::size_t count)
{
    std::vector<std::uint8_t> d;
    // Each sample's two's-complement bits are written as two little-endian bytes, so -2 becomes FE
    // FF.
    for (std::size_t i = 0; i < count; ++i)
        appendLe(d, static_cast<std::uint16_t>(samples[i]), 2);
    return d;
}

inline std::vector<std::uint8_t> framedDatagram(std::uint16_t receiver, std::uint32_t sequence,
                                                const std::int16_t* samples, std::size_t count)
{
    // The 12-byte header holds four magic bytes, the receiver in two bytes, two zero bytes and
    // then the 32-bit sequence. All values are little-endian, and the raw sample bytes follow the
    // header.
    std::vector<std::uint8_t> d = {'R', 'D', 'A', '1'};
    appendLe(d, receiver, 2);
    appendLe(d, 0, 2);
    appendLe(d, sequence, 4);
    const auto body = rawDatagram(samples, count);
    d.insert(d.end(), body.begin(), body.end());
    return d;
}

// Sends without outrunning the listener's socket buffer.
inline void pace(std::size_t datagramsSent)
{
    // Sleeps after every fourth datagram (counts 3, 7, 11 and so on), which spreads a burst over
    // time.
    if (datagramsSent % 4 == 3)
        std::this_thread::sleep_for(std::chrono::microseconds(300));
}

}  // namespace ridod::test
