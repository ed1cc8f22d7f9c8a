// The SDR command link: the receiving socket for the SDR program's messages and the sending of
// commands through the decoder library. One SdrDxUDPSocketClass per SDR link
// (SdrDxLink::theSdrDxUDPSocket); it reads each datagram from the SDR host and hands what it says to
// the link.
#pragma once

#include "channels/SdrMessages.h"

#include <QByteArray>
#include <QUdpSocket>

#include <cstdint>
#include <functional>
#include <memory>

// The receiving UDP socket: passes each datagram from the SDR host to its owner and drops
// datagrams from anyone else.

namespace ridod {

class SdrDxUDPSocketClass;

class SdrDxUDPSocketDataClass : public QUdpSocket {
    Q_OBJECT
public:
    explicit SdrDxUDPSocketDataClass(SdrDxUDPSocketClass* parent);
    SdrDxUDPSocketClass* parent = nullptr;

private:
    void Event_DataAvailable();
};

// One outgoing command: its bytes (the NUL included) and the destination port.
struct SdrDatagram {
    QByteArray data;
    int64_t port = 0;
};

class SdrDxUDPSocketClass {
public:
    // Called with the text of each datagram from the SDR host and what it says.
    using PacketHandler = std::function<void(const QByteArray& text, const SdrLink::Message& message)>;
    explicit SdrDxUDPSocketClass(PacketHandler onPacket);
    ~SdrDxUDPSocketClass();
    SdrDxUDPSocketClass(const SdrDxUDPSocketClass&) = delete;
    SdrDxUDPSocketClass& operator=(const SdrDxUDPSocketClass&) = delete;

    // The local port the next connect() binds.
    int64_t port = 0;

    // Opens a new receiving socket on `port`, replacing any earlier one. False when the port
    // cannot be bound; LastErrorCode and LastErrorText tell why.
    bool connect();
    // Closes the receiving socket, if any.
    void close();
    bool isBound() const;
    // 0 with no socket or a bound one, else the socket's error code.
    int64_t LastErrorCode() const;
    QString LastErrorText() const;
    // Hands one command to the decoder library, which sends it to the SDR host.
    void Write(const SdrDatagram& datagram);
    // Interprets one datagram from the SDR program.
    void NewPacket(const QByteArray& text);

    SdrDxUDPSocketDataClass* theSocket() const { return theSocket_.get(); }

private:
    std::unique_ptr<SdrDxUDPSocketDataClass> theSocket_;
    PacketHandler onPacket_;
};

}  // namespace ridod
