// The simulated SDR program's audio streams, run as a real process on loopback: framed receiver
// streams carry the recording in order with rising sequence numbers, a dropped sequence leaves a
// gap, the plain stream is raw, streams stop on command or at the end, and they run in real time.
#include "SimProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <vector>

namespace {

// The header is four magic bytes, a two-byte receiver, two reserved bytes and a four-byte
// sequence: 4+2+2+4 = 12.
constexpr qsizetype kHeaderBytes = 12;
constexpr qsizetype kSamplesPerDatagram = 1024;
// 1024 samples of two bytes each make 2048 bytes, the sample part of every full datagram.
constexpr qsizetype kDatagramBytes = kSamplesPerDatagram * 2;

QByteArray withNul(const char* text)
{
    return QByteArray(text, qsizetype(qstrlen(text)) + 1);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which the size check in SetUp then rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Frame {
    QByteArray magic;
    quint16 receiver = 0;
    quint16 reserved = 0;
    quint32 sequence = 0;
    QByteArray samples;
};

Frame unframe(const QByteArray& datagram)
{
    Frame f;
    // A datagram shorter than the header comes back as a default Frame, whose empty magic fails
    // the checks that follow.
    if (datagram.size() < kHeaderBytes)
        return f;
    const auto* p = reinterpret_cast<const uchar*>(datagram.constData());
    f.magic = datagram.left(4);
    f.receiver = qFromLittleEndian<quint16>(p + 4);
    f.reserved = qFromLittleEndian<quint16>(p + 6);
    f.sequence = qFromLittleEndian<quint32>(p + 8);
    f.samples = datagram.mid(kHeaderBytes);
    return f;
}

// Chunk n of the recording as the stream should carry it.
QByteArray chunk(const QByteArray& file, qsizetype n)
{
    // Chunk n starts at byte n*2048; for example, chunk 3 covers bytes 6144 to 8191. The last
    // chunk of a file may be shorter.
    return file.mid(n * kDatagramBytes, kDatagramBytes);
}

class SdrSimStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(audio.bound());
        recording = readFile(testRecording());
        // More than ten datagrams' worth of samples (20480 bytes) is needed, so every chunk
        // compared below exists in full.
        ASSERT_GT(recording.size(), 10 * kDatagramBytes);
    }
    QStringList arguments(QStringList more) const
    {
        // Every test sends to its own audio and reply ports; `more` adds the options under test.
        return QStringList{"--file",         testRecording(), "--audio-port",
                           audio.portText(), "--reply-port",  replies.portText()} +
               more;
    }

    // Both sockets are bound when the fixture is built, before SetUp checks them.
    Inbox audio;
    Inbox replies;
    QByteArray recording;
};

TEST_F(SdrSimStream, ReceiverStreamIsFramedInOrderUntilStopped)
{
    SimProcess sim(arguments({"--receivers", "2", "--framed"}));
    ASSERT_TRUE(sim.started());
    EXPECT_FALSE(audio.next(100).has_value()) << "nothing streams before it is asked to";

    // Timed from just before the start command, so the check after the stop can bound how many
    // datagrams were due.
    QElapsedTimer streaming;
    streaming.start();
    sim.send(withNul("01staud:1"));
    for (quint32 n = 0; n < 5; ++n) {
        const auto datagram = audio.next();
        ASSERT_TRUE(datagram.has_value()) << "datagram " << n;
        const Frame f = unframe(*datagram);
        EXPECT_EQ(f.magic, "RDA1");
        EXPECT_EQ(f.receiver, 1);
        EXPECT_EQ(f.reserved, 0);
        // Sequence numbers start at 0 and rise by one per datagram, and each datagram must carry
        // the chunk with its number.
        EXPECT_EQ(f.sequence, n);
        EXPECT_EQ(f.samples, chunk(recording, n)) << "datagram " << n;
    }
    ASSERT_TRUE(sim.waitForLine("receiver 01 streaming framed").has_value());

    // A second start while streaming neither restarts nor doubles the stream.
    sim.send(withNul("01staud:1"));
    ASSERT_TRUE(sim.waitForLine("receiver 01 already streaming").has_value());

    sim.send(withNul("01staud:0"));
    ASSERT_TRUE(sim.waitForLine("receiver 01 stopped").has_value());
    // What was already on its way: the same stream going on, neither restarted nor doubled, and
    // no more than was due when it stopped (a stream that went on would run to the recording's end).
    // 48 samples a millisecond, the first datagram at once, and one for the rounding.
    const qint64 due = streaming.elapsed() * 48 / kSamplesPerDatagram + 2;
    quint32 sequence = 5;
    // The late datagrams are drained with 50 ms waits, and each must continue the sequence with
    // the matching chunk.
    while (const auto late = audio.next(50)) {
        const Frame f = unframe(*late);
        ASSERT_EQ(f.sequence, sequence);
        ASSERT_EQ(f.samples, chunk(recording, sequence)) << "sequence " << sequence;
        ASSERT_LE(++sequence, due) << "the stream went on after staud:0";
    }
    // A further 300 ms of silence confirms that the stream ended.
    EXPECT_FALSE(audio.next(300).has_value()) << "the stream went on after staud:0";
}

TEST_F(SdrSimStream, DropSequenceLeavesAGapAndLosesThatAudio)
{
    // Three receivers make receiver 2 valid, and --stream-now starts it without any command.
    SimProcess sim(arguments({"--receivers", "3", "--framed", "--drop-sequence", "2", "--stream-now", "2"}));
    ASSERT_TRUE(sim.started());
    const quint32 expected[] = {0, 1, 3, 4};
    for (quint32 sequence : expected) {
        const auto datagram = audio.next();
        ASSERT_TRUE(datagram.has_value());
        const Frame f = unframe(*datagram);
        EXPECT_EQ(f.receiver, 2);
        EXPECT_EQ(f.sequence, sequence);
        // Sequence 3 carries chunk 3, not chunk 2, so the audio of the left-out datagram is lost
        // rather than delayed.
        EXPECT_EQ(f.samples, chunk(recording, sequence)) << "sequence " << sequence;
    }
    EXPECT_TRUE(sim.waitForLine("sequence 2 left out").has_value());
}

TEST_F(SdrSimStream, PlainStreamIsRawEvenWhenReceiversAreFramed)
{
    SimProcess sim(arguments({"--framed"}));
    ASSERT_TRUE(sim.started());
    sim.send(withNul("staud:1"));
    for (qsizetype n = 0; n < 3; ++n) {
        const auto datagram = audio.next();
        ASSERT_TRUE(datagram.has_value());
        // A raw datagram is only samples, so it equals the chunk with no header.
        EXPECT_EQ(*datagram, chunk(recording, n));
    }
    ASSERT_TRUE(sim.waitForLine("plain stream streaming raw").has_value());
}

TEST_F(SdrSimStream, ReceiverStreamIsRawWithoutFraming)
{
    SimProcess sim(arguments({"--receivers", "2", "--stream-now", "1"}));
    ASSERT_TRUE(sim.started());
    const auto datagram = audio.next();
    ASSERT_TRUE(datagram.has_value());
    EXPECT_EQ(*datagram, chunk(recording, 0));
}

TEST_F(SdrSimStream, ShortRecordingStopsAtItsEndOrLoops)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("short.s16");
    // 1500 samples are 3000 bytes, which gives one full datagram of 2048 bytes and then a short
    // one of 952.
    const QByteArray shortRecording = recording.left(1500 * 2);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(shortRecording);
    }

    {
        // Each run sits in its own scope, so the first process is stopped before the second sends
        // to the same audio port.
        SimProcess sim({"--file", path, "--audio-port", audio.portText(), "--stream-now", "plain"});
        ASSERT_TRUE(sim.started());
        EXPECT_EQ(audio.next(), shortRecording.left(kDatagramBytes));
        EXPECT_EQ(audio.next(), shortRecording.mid(kDatagramBytes));
        EXPECT_TRUE(sim.waitForLine("end of recording").has_value());
        // 200 ms of silence after the end of the recording shows that the plain run does not start
        // over.
        EXPECT_FALSE(audio.next(200).has_value());
    }
    {
        SimProcess sim({"--file", path, "--audio-port", audio.portText(), "--stream-now", "plain", "--loop"});
        ASSERT_TRUE(sim.started());
        // Looping continues across the wrap without a gap. The second datagram covers bytes 2048
        // to 4095 of three copies, crossing the end of the first copy at byte 3000.
        const QByteArray thrice = shortRecording + shortRecording + shortRecording;
        EXPECT_EQ(audio.next(), thrice.left(kDatagramBytes));
        EXPECT_EQ(audio.next(), thrice.mid(kDatagramBytes, kDatagramBytes));
        EXPECT_EQ(audio.next(), thrice.mid(2 * kDatagramBytes, kDatagramBytes));
    }
}

TEST_F(SdrSimStream, StreamsAtTheRecordingsPaceNotInABurst)
{
    SimProcess sim(arguments({"--stream-now", "plain"}));
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(audio.next().has_value());
    QElapsedTimer clock;
    // The clock starts after the first datagram, so start-up time is not counted.
    clock.start();
    int count = 0;
    // The count cap ends the loop if datagrams arrive in a flood.
    while (clock.elapsed() < 500 && count < 1000) {
        if (audio.next(100))
            ++count;
    }
    // Half a second at 48 kHz is about 23 datagrams; the whole recording at once would be 800.
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 40);
}

TEST_F(SdrSimStream, ReceiversStreamSideBySide)
{
    SimProcess sim(arguments({"--receivers", "4", "--framed"}));
    ASSERT_TRUE(sim.started());
    sim.send(withNul("01staud:1"));
    sim.send(withNul("03staud:1"));
    std::vector<quint32> nextSequence(4, 0);
    for (int n = 0; n < 10; ++n) {
        const auto datagram = audio.next();
        ASSERT_TRUE(datagram.has_value());
        const Frame f = unframe(*datagram);
        ASSERT_TRUE(f.receiver == 1 || f.receiver == 3) << f.receiver;
        // The assertion above returns before any receiver other than 1 or 3 could index past the
        // four counters. Each receiver's sequence must run from 0 on its own.
        EXPECT_EQ(f.sequence, nextSequence[f.receiver]++);
        EXPECT_EQ(f.samples, chunk(recording, f.sequence));
    }
    // Both receivers must appear within the ten datagrams, so the two streams interleave rather
    // than one running after the other.
    EXPECT_GT(nextSequence[1], 0u);
    EXPECT_GT(nextSequence[3], 0u);
}

}  // namespace
