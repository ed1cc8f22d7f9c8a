#include "command_link.h"

#include <QHostAddress>

#include "audio_streamer.h"
#include "console_log.h"

namespace ridod::sdrsim {

CommandLink::CommandLink(const LinkSettings& settings, AudioStreamer& streamer, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , streamer_(streamer)
{
    // readyRead fires only when new data arrives, so readPending must either drain the socket or
    // queue another call to itself.
    connect(&socket_, &QUdpSocket::readyRead, this, &CommandLink::readPending);
}

std::optional<QString> CommandLink::bind()
{
    // Binding LocalHost alone keeps other machines from reaching the port; with port 0 the system
    // picks a free one.
    if (!socket_.bind(QHostAddress(QHostAddress::LocalHost), settings_.commandPort))
        return socket_.errorString();
    return std::nullopt;
}

std::uint16_t CommandLink::boundPort() const
{
    // After a bind to port 0 this is the port actually chosen, which main prints.
    return socket_.localPort();
}

void CommandLink::readPending()
{
    // One byte more than the longest command tells an oversized datagram apart; the rest of it is
    // discarded by the read.
    QByteArray buffer(static_cast<qsizetype>(std::max(kMaxCommandBytes, kMaxLoggedBytes) + 1), '\0');
    for (int n = 0; socket_.hasPendingDatagrams(); ++n) {
        // After kMaxDatagramsPerRead (256) datagrams the loop stops and the queued call resumes
        // once the event loop has run timers.
        if (n == kMaxDatagramsPerRead) {
            // A flood must not starve the audio timer: finish the rest on a later turn of the loop.
            QMetaObject::invokeMethod(this, &CommandLink::readPending, Qt::QueuedConnection);
            break;
        }
        // Taken before the read, because the read truncates to the 65-byte buffer; a 100-byte
        // datagram gives fullSize 100 but read 65.
        const qint64 fullSize = socket_.pendingDatagramSize();
        QHostAddress sender;
        quint16 port = 0;
        const qint64 read = socket_.readDatagram(buffer.data(), buffer.size(), &sender, &port);
        // On a failed read the loop stops; any datagram still pending waits for the next
        // readyRead.
        if (read < 0) {
            printLine("command link: read failed: " + socket_.errorString().toStdString());
            break;
        }
        // The max keeps the logged size non-negative and at least the bytes read, should the
        // pending size be unavailable.
        handleDatagram(buffer.left(read), std::max(fullSize, read), sender, port);
    }
}

// The log prefix is built first, so every outcome, refusals included, is logged as one line with
// the sender and the datagram.
void CommandLink::handleDatagram(const QByteArray& bytes, qint64 fullSize, const QHostAddress& sender,
                                 std::uint16_t port)
{
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::string line = "command from " + sender.toString().toStdString() + ":" + std::to_string(port) + ", " +
                       std::to_string(fullSize) +
                       " bytes: " + describeDatagram(view, static_cast<std::size_t>(fullSize)) + " -> ";
    if (!sender.isLoopback()) {
        printLine(line + "ignored: not from this machine");
        return;
    }
    // The length test uses the true size, since the view holds at most the 65 bytes that were
    // read.
    const ParsedCommand parsed =
        static_cast<std::size_t>(fullSize) > kMaxCommandBytes
            ? ParsedCommand{std::nullopt, "longer than " + std::to_string(kMaxCommandBytes) + " bytes"}
            : parseSdrCommand(view);
    if (!parsed.command) {
        printLine(line + "ignored: " + parsed.error);
        return;
    }
    printLine(line + carryOut(*parsed.command, sender));
}

std::string CommandLink::carryOut(const SdrCommand& command, const QHostAddress& sender)
{
    // Answered before the receiver check, so a prefixed "05vrxct:0" still replies whatever the
    // receiver count.
    if (command.kind == CommandKind::ReceiverCount)
        return reply(sender);

    // No prefix means the plain stream (kPlainStream, -1).
    const int receiver = command.receiver.value_or(kPlainStream);
    // A prefix past the last receiver is refused; with 2 receivers, "02staud:1" logs "ignored: no
    // receiver 02 (2 receivers)".
    if (receiver != kPlainStream && receiver >= settings_.receivers)
        return "ignored: no " + streamName(receiver) + " (" + std::to_string(settings_.receivers) +
               " receivers)";
    switch (command.kind) {
    case CommandKind::StreamAudio:
        // The parser has already limited staud's value to 0 or 1.
        return command.value == 1 ? startStream(receiver) : stopStream(receiver);
    // Tune and Mode change no state; they only produce the log text.
    case CommandKind::Tune:
        return streamName(receiver) + " tuned to " + std::to_string(command.value) + " Hz";
    case CommandKind::Mode:
        return streamName(receiver) + " set to mode " + std::to_string(command.value);
    // Unreachable, since this kind returned above; listed so the switch names every kind.
    case CommandKind::ReceiverCount:
        break;
    }
    return "ignored";
}

std::string CommandLink::startStream(int receiver)
{
    switch (streamer_.start(receiver)) {
    case AudioStreamer::StartResult::Started:
        // Whether the stream is framed is asked of the streamer, which decides per receiver.
        return streamName(receiver) + " streaming " + (streamer_.framesReceiver(receiver) ? "framed" : "raw");
    case AudioStreamer::StartResult::AlreadyStreaming:
        return streamName(receiver) + " already streaming";
    case AudioStreamer::StartResult::NoRecording:
        break;
    }
    return "ignored: no recording to stream (see --file)";
}

std::string CommandLink::stopStream(int receiver)
{
    return streamName(receiver) + (streamer_.stop(receiver) ? " stopped" : " was not streaming");
}

std::string CommandLink::reply(const QHostAddress& sender)
{
    const std::string rate = "streamrate:" + std::to_string(settings_.streamRate);
    const std::string count = "vrxcount:" + std::to_string(settings_.receivers);
    // The rate goes first; if it fails, the short-circuit skips the count, so a listener never
    // gets the count alone.
    if (!sendReply(rate, sender) || !sendReply(count, sender))
        return "reply to port " + std::to_string(settings_.replyPort) +
               " failed: " + socket_.errorString().toStdString();
    return "replied " + rate + " and " + count + " to port " + std::to_string(settings_.replyPort);
}

bool CommandLink::sendReply(const std::string& text, const QHostAddress& sender)
{
    // NUL-terminated like the program's own commands.
    const QByteArray datagram(text.c_str(), static_cast<qsizetype>(text.size() + 1));
    // Success only when the whole datagram, NUL included, was written: "streamrate:48000" is 16
    // characters, so 17 bytes.
    return socket_.writeDatagram(datagram, sender, settings_.replyPort) == datagram.size();
}

}  // namespace ridod::sdrsim
