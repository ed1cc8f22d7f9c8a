/*
 * Streams a recording to a local UDP port for several receivers at once, pacing each one by its
 * own clock. start gives a receiver a cursor and a clock and sends one datagram at once. A shared
 * precise timer then calls sendDue, which sends as many datagrams as the elapsed time calls for,
 * up to a per-tick cap, and stops any stream whose cursor has finished. Sequence numbers live in
 * nextSequence_ rather than in the stream, and stop does not erase them, so they carry on after a
 * restart.
 */
#include "audio_streamer.h"

#include <QHostAddress>

#include <algorithm>
#include <vector>

#include "audio_datagram.h"
#include "console_log.h"

namespace ridod::sdrsim {
namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1000000;

}  // namespace

AudioStreamer::AudioStreamer(const StreamSettings& settings, QObject* parent)
    : QObject(parent)
    , settings_(settings)
{
    timer_.setTimerType(Qt::PreciseTimer);
    // The max with 1 keeps a zero or negative rate from dividing by zero. Ticking several times
    // per datagram period lets a late tick be caught up soon.
    const auto datagramMs = static_cast<int>(kSamplesPerDatagram * 1000 /
                                             static_cast<std::size_t>(std::max(settings_.sampleRate, 1)));
    timer_.setInterval(std::max(1, datagramMs / kTicksPerDatagram));
    connect(&timer_, &QTimer::timeout, this, &AudioStreamer::sendDue);
}

bool AudioStreamer::framesReceiver(int receiver) const
{
    return settings_.framed && receiver != kPlainStream;
}

AudioStreamer::StartResult AudioStreamer::start(int receiver)
{
    if (settings_.recording.empty())
        return StartResult::NoRecording;
    if (streams_.contains(receiver))
        return StartResult::AlreadyStreaming;
    // The contains check above means this emplace always inserts.
    Stream& stream =
        streams_.emplace(receiver, Stream{StreamCursor(settings_.recording, settings_.loop), {}, 0, false})
            .first->second;
    stream.clock.start();
    if (!timer_.isActive())
        timer_.start();
    // The first datagram goes out at once rather than a tick later.
    sendNext(receiver, stream);
    return StartResult::Started;
}

bool AudioStreamer::stop(int receiver)
{
    const bool wasStreaming = streams_.erase(receiver) > 0;
    if (streams_.empty())
        timer_.stop();
    return wasStreaming;
}

std::uint64_t AudioStreamer::datagramsDue(const Stream& stream) const
{
    const auto elapsedUs =
        static_cast<std::uint64_t>(std::max<qint64>(stream.clock.nsecsElapsed() / 1000, 0));
    const std::uint64_t samplesDue =
        elapsedUs * static_cast<std::uint64_t>(settings_.sampleRate) / kMicrosecondsPerSecond;
    // The +1 counts the datagram sent by start. For example, with 480 samples per datagram at
    // 48000 Hz, 25 ms gives 1200 samples due: 2 + 1 = 3 datagrams.
    return samplesDue / kSamplesPerDatagram + 1;
}

void AudioStreamer::sendDue()
{
    // Finished receivers are stopped after the loop, because stop erases them from streams_ while
    // it is being iterated.
    std::vector<int> finished;
    for (auto& [receiver, stream] : streams_) {
        const std::uint64_t due = datagramsDue(stream);
        // The cap bounds the burst after a stall; the remainder goes out on later ticks.
        for (int n = 0; n < kMaxDatagramsPerTick && stream.datagramsDone < due && !stream.cursor.finished();
             ++n)
            sendNext(receiver, stream);
        if (stream.cursor.finished())
            finished.push_back(receiver);
    }
    for (int receiver : finished) {
        stop(receiver);
        printLine("stream " + streamName(receiver) + ": end of recording, stopped");
    }
}

void AudioStreamer::sendNext(int receiver, Stream& stream)
{
    const std::vector<std::int16_t> samples = stream.cursor.next(kSamplesPerDatagram);
    ++stream.datagramsDone;
    if (samples.empty())
        return;

    std::vector<std::uint8_t> datagram;
    if (framesReceiver(receiver)) {
        // A dropped sequence number is still used up, so the receiver sees a gap rather than a
        // renumbered stream.
        const std::uint32_t sequence = nextSequence_[receiver]++;
        if (settings_.dropSequence == sequence) {
            printLine("stream " + streamName(receiver) + ": sequence " + std::to_string(sequence) +
                      " left out (simulated loss)");
            return;
        }
        datagram = buildFramedDatagram(static_cast<std::uint16_t>(receiver), sequence, samples);
    } else {
        datagram = buildRawDatagram(samples);
    }
    const qint64 sent = socket_.writeDatagram(reinterpret_cast<const char*>(datagram.data()),
                                              static_cast<qint64>(datagram.size()),
                                              QHostAddress(QHostAddress::LocalHost), settings_.audioPort);
    // Only the first failure is printed for each stream. A restarted stream starts with the flag
    // clear.
    if (sent < 0 && !stream.sendFailureLogged) {
        stream.sendFailureLogged = true;
        printLine("stream " + streamName(receiver) +
                  ": cannot send audio: " + socket_.errorString().toStdString());
    }
}

}  // namespace ridod::sdrsim
