#include "channels/SdrCommandLink.h"

#include "decoderlib/DecoderLibrary.h"

#include <QNetworkDatagram>

namespace ridod {

namespace {
// More datagrams than this waiting at once are left for the next readyRead, so a flood cannot
// hold the event loop.
constexpr int kMaxDatagramsPerEvent = 64;
}  // namespace

SdrDxUDPSocketDataClass::SdrDxUDPSocketDataClass(SdrDxUDPSocketClass* owner)
    : parent(owner)
{
    QObject::connect(this, &QUdpSocket::readyRead, this, &SdrDxUDPSocketDataClass::Event_DataAvailable);
}

// Every read re-arms the socket's read notifier, so while datagrams are left Qt raises readyRead
// again at the next turn of the event loop and the queue drains a slice at a time. Nothing else
// may read the socket: a readyRead that finds the queue already emptied (by a queued pass of our
// own, say) reads nothing, and Qt then never raises readyRead again; the port would stay deaf.
void SdrDxUDPSocketDataClass::Event_DataAvailable()
{
    for (int n = 0; n < kMaxDatagramsPerEvent && hasPendingDatagrams(); ++n) {
        const QNetworkDatagram datagram = receiveDatagram();
        if (!datagram.isValid() || !SdrLink::IsFromSdrHost(datagram.senderAddress()))
            continue;
        if (parent)
            parent->NewPacket(datagram.data());
    }
}

SdrDxUDPSocketClass::SdrDxUDPSocketClass(PacketHandler onPacket)
    : onPacket_(std::move(onPacket))
{}

SdrDxUDPSocketClass::~SdrDxUDPSocketClass() = default;

bool SdrDxUDPSocketClass::connect()
{
    close();
    theSocket_ = std::make_unique<SdrDxUDPSocketDataClass>(this);
    // Any IPv4 address, so an SDR program on another host (RIDOD_SDR_HOST) reaches it too; the
    // socket itself only listens to the SDR host. Held alone (no address reuse): another process,
    // or a second copy of the program, can neither share the port nor take the replies.
    return theSocket_->bind(QHostAddress::AnyIPv4, static_cast<quint16>(port),
                            QAbstractSocket::DontShareAddress);
}

void SdrDxUDPSocketClass::close()
{
    if (theSocket_)
        theSocket_->close();
}

bool SdrDxUDPSocketClass::isBound() const
{
    return theSocket_ && theSocket_->state() == QAbstractSocket::BoundState;
}

int64_t SdrDxUDPSocketClass::LastErrorCode() const
{
    if (!theSocket_ || isBound())
        return 0;
    return static_cast<int64_t>(theSocket_->error());
}

QString SdrDxUDPSocketClass::LastErrorText() const
{
    return theSocket_ ? theSocket_->errorString() : QString();
}

void SdrDxUDPSocketClass::Write(const SdrDatagram& datagram)
{
    // The library copies the bytes during the call; the buffer is ours only until it returns.
    DecoderLibrary::instance().SendUdpCommand(datagram.data.constData(), datagram.data.size(), datagram.port);
}

void SdrDxUDPSocketClass::NewPacket(const QByteArray& text)
{
    if (onPacket_)
        onPacket_(text, SdrLink::ParseMessage(text));
}

}  // namespace ridod
