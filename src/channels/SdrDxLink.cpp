/*
 * Runs the SDR command link for the decoder channels. The constructor makes the receiving socket
 * with a callback into HandlePacket. Open rebinds the reply port, reports a failed bind through
 * the showProblem hook and TellUser, then asks for the receiver count. Replies come back through
 * HandlePacket, which keeps the stream rate and passes the receiver count on to its hook. Send
 * picks the destination port from the settings on each call, and CloseAll also stops the library's
 * audio listener started by OpenAudioListener.
 */
#include "channels/SdrDxLink.h"

#include "core/AppModel.h"
#include "decoderlib/DecoderLibrary.h"

#include <cerrno>
#include <cstring>

namespace ridod {

namespace {
constexpr int64_t kHighestPort = 65535;

// What the user is told when a port of plug-in mode cannot be had: a port in use most often means
// a second copy of the program or another program listening there.
QString PortProblemText(const QString& what, int64_t port, bool inUse, const QString& reason)
{
    const QString cause = inUse
                              ? QStringLiteral("UDP port %1 is in use by another program (perhaps a second "
                                               "copy of %2); close it, then turn \"Use SDRuno Plugin\" "
                                               "off and on again.")
                                    .arg(port)
                                    .arg(AppModel::kProductName)
                              : QStringLiteral("UDP port %1 could not be opened (%2).").arg(port).arg(reason);
    return what + u' ' + cause;
}
}  // namespace

SdrDxLink::SdrDxLink(Hooks hooks)
    : theSdrDxUDPSocket(std::make_unique<SdrDxUDPSocketClass>(
          [this](const QByteArray& text, const SdrLink::Message& message) { HandlePacket(text, message); }))
    , hooks_(std::move(hooks))
{}

SdrDxLink::~SdrDxLink() = default;

void SdrDxLink::Open()
{
    AppModel::instance().WriteToSyslogWindow("InitSdrDxInterface");
    theSdrDxUDPSocket->close();
    // The port must be set before connect, because connect binds whatever port holds.
    theSdrDxUDPSocket->port = SdrLink::kReplyPort;
    const bool bound = theSdrDxUDPSocket->connect();
    AppModel::instance().WriteToSyslogWindow(
        QStringLiteral("connect %1").arg(theSdrDxUDPSocket->LastErrorCode()));
    if (hooks_.showProblem) {
        // Without the socket the receiver rows never come; the user has to see why.
        hooks_.showProblem(bound ? QString()
                                 : QStringLiteral("%1port %2 could not be opened (%3)")
                                       .arg(kProblemPrefix)
                                       .arg(SdrLink::kReplyPort)
                                       .arg(theSdrDxUDPSocket->LastErrorText()));
    }
    if (!bound)
        AppModel::instance().TellUser(PortProblemText(
            QStringLiteral("The SDR program's replies cannot be received:"), SdrLink::kReplyPort,
            theSdrDxUDPSocket->LastErrorCode() == QAbstractSocket::AddressInUseError,
            theSdrDxUDPSocket->LastErrorText()));
    // Sent whether or not the bind worked; the reply can only reach HandlePacket through a bound
    // socket.
    Send(SdrLink::kReceiverCountCommand);
}

void SdrDxLink::OpenAudioListener()
{
    AppModel::instance().WriteToSyslogWindow("InitAudioUDPInterface");
    AppModel& app = AppModel::instance();
    if (!app.prefsUnoPlugin)
        return;
    // The library returns 0 on success and otherwise an errno value, which strerror and the
    // EADDRINUSE test read.
    const int64_t error =
        DecoderLibrary::instance().CreateUdpAudioListener(SdrLink::kAudioPort, app.prefsUseLoopback);
    if (error == 0)
        return;
    // Nothing streamed would ever be decoded, with no sign of why.
    const QString reason = QString::fromLocal8Bit(std::strerror(static_cast<int>(error)));
    if (hooks_.showProblem)
        hooks_.showProblem(QStringLiteral("%1port %2 could not be opened (%3)")
                               .arg(kProblemPrefix)
                               .arg(SdrLink::kAudioPort)
                               .arg(reason));
    app.TellUser(PortProblemText(QStringLiteral("The SDR program's audio cannot be received:"),
                                 SdrLink::kAudioPort, error == EADDRINUSE, reason));
}

void SdrDxLink::Send(const QString& message)
{
    const AppModel& app = AppModel::instance();
    int64_t port = 0;
    // The port is chosen on each call. Plug-in mode always uses the fixed command port; otherwise
    // the configured port counts only above the reserved range and up to 65535. A configured 0,
    // for example, drops the message without sending or logging it.
    if (app.prefsUnoPlugin)
        port = SdrLink::kCommandPort;
    else if (app.prefSdrDxUdpTxPort > SdrLink::kHighestReservedPort && app.prefSdrDxUdpTxPort <= kHighestPort)
        port = app.prefSdrDxUdpTxPort;
    else
        return;
    theSdrDxUDPSocket->Write({SdrLink::CommandBytes(message), port});
    AppModel::instance().WriteToSyslogWindow(QStringLiteral("%1 %2").arg(port).arg(message));
}

void SdrDxLink::Close()
{
    theSdrDxUDPSocket->close();
}

void SdrDxLink::CloseAll()
{
    // Stops both listeners: the reply socket and the library's audio listener.
    Close();
    DecoderLibrary::instance().CloseUdpAudioListener();
}

void SdrDxLink::HandlePacket(const QByteArray& text, const SdrLink::Message& message)
{
    // Every datagram that reaches here is logged raw, whether it is recognised or not.
    AppModel::instance().WriteToSyslogWindow("UDP:" + QString::fromLatin1(text));
    switch (message.kind) {
    case SdrLink::Message::Kind::StreamRate:
        // Only the stream rate is kept here; the receiver count goes to the owner's hook.
        audioStreamRate = message.value;
        AppModel::instance().WriteToSyslogWindow(
            QStringLiteral("%1%2").arg(SdrLink::kStreamRateKey).arg(message.value));
        break;
    case SdrLink::Message::Kind::ReceiverCount:
        if (hooks_.receiverCount)
            hooks_.receiverCount(message.value);
        AppModel::instance().WriteToSyslogWindow(
            QStringLiteral("%1%2").arg(SdrLink::kReceiverCountKey).arg(message.value));
        break;
    case SdrLink::Message::Kind::Other:
        break;
    }
}

}  // namespace ridod
