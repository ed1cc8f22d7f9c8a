// Streams the recording to the audio port on 127.0.0.1 in real time, one stream per receiver told
// to start (or the plain stream). Used by the command link for "staud:" and by main for --stream-now.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "stream_cursor.h"

namespace ridod::sdrsim {

inline constexpr std::size_t kSamplesPerDatagram = 1024;
// After a stall (a suspended process, a slow machine) the streamer catches up at most this many
// datagrams per tick instead of flooding the listener.
inline constexpr int kMaxDatagramsPerTick = 8;
// Ticks per datagram's worth of audio: keeps the pacing jitter to a fraction of a datagram.
inline constexpr int kTicksPerDatagram = 4;

struct StreamSettings {
    std::span<const std::int16_t> recording;  // empty: nothing can be streamed
    int sampleRate = 0;
    bool loop = false;
    bool framed = false;  // frames receiver streams; the plain stream stays raw
    std::optional<std::uint32_t> dropSequence;
    std::uint16_t audioPort = 0;
};

class AudioStreamer : public QObject {
    Q_OBJECT
public:
    enum class StartResult { Started, AlreadyStreaming, NoRecording };

    explicit AudioStreamer(const StreamSettings& settings, QObject* parent = nullptr);

    StartResult start(int receiver);
    bool stop(int receiver);  // false when it was not streaming
    bool framesReceiver(int receiver) const;

private:
    struct Stream {
        StreamCursor cursor;
        QElapsedTimer clock;
        std::uint64_t datagramsDone = 0;  // sent or deliberately dropped
        bool sendFailureLogged = false;
    };

    void sendDue();
    void sendNext(int receiver, Stream& stream);
    std::uint64_t datagramsDue(const Stream& stream) const;

    StreamSettings settings_;
    QUdpSocket socket_;
    QTimer timer_;
    std::map<int, Stream> streams_;
    // Kept across a stop and a new start, as a real sender's counter would run on.
    std::map<int, std::uint32_t> nextSequence_;
};

}  // namespace ridod::sdrsim
