// The simulated SDR program's end of the command link: takes each command datagram on 127.0.0.1,
// logs it, answers "vrxct:0" with the stream rate and receiver count, and starts and stops the
// audio streams. Made once by main.
#pragma once

#include <QObject>
#include <QUdpSocket>

#include <cstdint>
#include <optional>
#include <string>

#include "command_parser.h"

class QHostAddress;

namespace ridod::sdrsim {

class AudioStreamer;

struct LinkSettings {
    std::uint16_t commandPort = 0;
    std::uint16_t replyPort = 0;
    int receivers = 0;
    int streamRate = 0;
};

// Datagrams handled in one go before the event loop gets its turn.
inline constexpr int kMaxDatagramsPerRead = 256;

class CommandLink : public QObject {
    Q_OBJECT
public:
    CommandLink(const LinkSettings& settings, AudioStreamer& streamer, QObject* parent = nullptr);

    // Binds 127.0.0.1 on the command port; on failure returns the reason.
    std::optional<QString> bind();
    std::uint16_t boundPort() const;

private:
    void readPending();
    void handleDatagram(const QByteArray& bytes, qint64 fullSize, const QHostAddress& sender,
                        std::uint16_t port);
    std::string carryOut(const SdrCommand& command, const QHostAddress& sender);
    std::string startStream(int receiver);
    std::string stopStream(int receiver);
    std::string reply(const QHostAddress& sender);
    bool sendReply(const std::string& text, const QHostAddress& sender);

    LinkSettings settings_;
    AudioStreamer& streamer_;
    QUdpSocket socket_;
};

}  // namespace ridod::sdrsim
