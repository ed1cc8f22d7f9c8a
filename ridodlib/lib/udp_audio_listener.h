// Receives the SDR program's audio datagrams on one UDP port in a thread of its own and hands
// those from the SDR host to a handler. Made by CreateUdpAudioListener, ended by closing.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace ridod::lib {

class UdpAudioListener {
public:
    // One UDP payload at most, plus one byte so that nothing longer could pass unnoticed.
    static constexpr std::size_t kMaxDatagramBytes = 65536;
    static constexpr int kPollMilliseconds = 200;
    static constexpr int kReceiveBufferBytes = 1 << 20;

    using Handler = std::function<void(const std::uint8_t* data, std::size_t size)>;

    // Binds 127.0.0.1 (loopback) or every interface, for this process alone: no address reuse,
    // so no other process (or second copy of the program) can bind the port and take the stream
    // while it is held. nullptr when the port cannot be bound, with the system's error number in
    // `error` (EADDRINUSE: another socket holds it).
    static std::unique_ptr<UdpAudioListener> open(std::uint16_t port, bool loopback, in_addr sdrHost,
                                                  Handler handler, int& error);

    ~UdpAudioListener();
    UdpAudioListener(const UdpAudioListener&) = delete;
    UdpAudioListener& operator=(const UdpAudioListener&) = delete;

private:
    UdpAudioListener(int socket, int wake, in_addr sdrHost, Handler handler);
    void run();

    int socket_;
    int wake_;  // eventfd that ends the wait at once when closing
    in_addr sdrHost_;
    Handler handler_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ridod::lib
