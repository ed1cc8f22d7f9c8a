// The simulated SDR program's command link, run as a real process on loopback: its replies to
// "vrxct:0", its log of every command, its calm in the face of hostile datagrams, and its refusal
// to start with bad options or a damaged recording.
#include "SimProcess.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Keeps the terminating NUL as part of the payload, so "vrxct:0" becomes 8 bytes, the length the
// log line below must report.
QByteArray withNul(const char* text)
{
    return QByteArray(text, qsizetype(qstrlen(text)) + 1);
}

struct ReplyCase {
    QStringList arguments;
    QByteArray rate;
    QByteArray count;
};

TEST(SdrSimLink, AnswersReceiverCountWithRateThenCount)
{
    // Each case runs its own process. The second case shows --rate overriding the 48000 Hz of the
    // WAV file, and the third shows that the reply without --file still reports 48000.
    const ReplyCase cases[] = {
        {{"--file", testRecording(), "--receivers", "3"}, withNul("streamrate:48000"), withNul("vrxcount:3")},
        {{"--file", RIDOD_TESTDATA_DIR "/ridod-sample-48k.wav", "--rate", "96000", "--receivers", "64"},
         withNul("streamrate:96000"),
         withNul("vrxcount:64")},
        {{"--receivers", "0"}, withNul("streamrate:48000"), withNul("vrxcount:0")},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        Inbox replies;
        ASSERT_TRUE(replies.bound());
        // Only the reply port is added here; SimProcess adds the command port itself.
        SimProcess sim(QStringList(c.arguments) << "--reply-port" << replies.portText());
        ASSERT_TRUE(sim.started());

        sim.send(withNul("vrxct:0"));
        // The rate reply must come before the count reply, because next() takes datagrams from
        // this one socket in the order they arrive.
        EXPECT_EQ(replies.next(), c.rate);
        EXPECT_EQ(replies.next(), c.count);
        const auto logged = sim.waitForLine("command from 127.0.0.1:");
        ASSERT_TRUE(logged.has_value());
        // The log line gives the datagram's length, each byte in hex and the escaped text,
        // including the NUL.
        EXPECT_TRUE(logged->contains(R"(8 bytes: 76 72 78 63 74 3a 30 00 "vrxct:0\0")"))
            << logged->toStdString();

        // Asked again, it answers again: the program asks each time it opens its link.
        sim.send(withNul("vrxct:0"));
        EXPECT_EQ(replies.next(), c.rate);
        EXPECT_EQ(replies.next(), c.count);
    }
}

TEST(SdrSimLink, LogsTuningCommandsWithTheirReceiver)
{
    Inbox replies;
    SimProcess sim({"--receivers", "4", "--reply-port", replies.portText()});
    ASSERT_TRUE(sim.started());
    // Receiver 03 exists because four receivers are configured.
    sim.send(withNul("03ofreq:130450000"));
    sim.send(withNul("03mode:0"));
    // waitForLine only reads forward, so the mode line is searched for after the tuning line, in
    // the order the commands were sent.
    const auto tuned = sim.waitForLine("ofreq");
    const auto mode = sim.waitForLine("mode");
    ASSERT_TRUE(tuned && mode);
    EXPECT_TRUE(tuned->contains(R"("03ofreq:130450000\0" -> receiver 03 tuned to 130450000 Hz)"))
        << tuned->toStdString();
    EXPECT_TRUE(mode->contains(R"(30 33 6d 6f 64 65 3a 30 00 "03mode:0\0" -> receiver 03 set to mode 0)"))
        << mode->toStdString();
}

TEST(SdrSimLink, HostileDatagramsAreLoggedAndIgnored)
{
    Inbox replies;
    Inbox audio;
    SimProcess sim({"--file", testRecording(), "--receivers", "2", "--framed", "--reply-port",
                    replies.portText(), "--audio-port", audio.portText()});
    ASSERT_TRUE(sim.started());

    // Each datagram is either refused by the parser or names a receiver that does not exist with
    // two receivers. The list covers an empty datagram, oversized ones, a stream value of 2,
    // receivers 02 and 99, a reply word sent as a command, bytes after the NUL, non-text bytes and
    // a four-digit receiver.
    const QByteArray hostile[] = {
        QByteArray(),
        QByteArray(60000, 'A'),
        QByteArray(65, '1'),
        withNul("staud:2"),
        withNul("02staud:1"),  // receivers 0 and 1 only
        withNul("99ofreq:130450000"),
        withNul("vrxcount:3"),
        QByteArray("01staud:1\0extra", 15),
        QByteArray("\xff\xfe\x00\x01", 4),
        withNul("1234staud:1"),
    };
    // Every datagram is sent before any log line is read, so the program must keep taking
    // datagrams while the earlier ones are still being logged.
    for (const QByteArray& datagram : hostile)
        sim.send(datagram);
    for (const QByteArray& datagram : hostile) {
        // There is one log line per datagram, read in sending order, and every line must give the
        // ignored verdict.
        const auto line = sim.waitForLine("command from");
        ASSERT_TRUE(line.has_value()) << "no log line for a datagram of " << datagram.size() << " bytes";
        EXPECT_TRUE(line->contains(" -> ignored: ")) << line->toStdString();
        // The 60000-byte datagram would need far more than 400 characters if every byte were
        // shown.
        EXPECT_LT(line->size(), 400) << "an oversized datagram is logged cut short";
    }

    // Still alive and answering; nothing was streamed and nothing was replied to the junk.
    sim.send(withNul("vrxct:0"));
    EXPECT_EQ(replies.next(), withNul("streamrate:48000"));
    EXPECT_EQ(replies.next(), withNul("vrxcount:2"));
    // Waits 100 ms on the audio port; none of the staud datagrams above may have started a stream.
    EXPECT_FALSE(audio.next(100).has_value());
    EXPECT_TRUE(sim.running());
}

TEST(SdrSimLink, RefusesToStartWithBadOptionsOrRecordings)
{
    // The temporary directory and everything in it are removed when dir leaves scope at the end of
    // the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString damaged = dir.filePath("damaged.wav");
    const QString empty = dir.filePath("empty.s16");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A RIFF/WAVE header whose fmt chunk declares and holds only four bytes, too few for a
        // format description.
        file.write(QByteArray("RIFF\0\0\0\0WAVEfmt \x04\0\0\0abcd", 24));
        // Opening the file for writing and closing it at once leaves a zero-byte file.
        QFile none(empty);
        ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    }
    struct Refusal {
        QStringList arguments;
        const char* says;
    };
    const Refusal cases[] = {
        {{"--file", dir.filePath("missing.s16")}, "cannot read"},
        {{"--file", damaged}, "format chunk too short"},
        {{"--file", empty}, "no samples"},
        {{"--receivers", "65"}, "--receivers"},
        {{"--drop-sequence", "2"}, "--framed"},
        {{"--command-port", "65536"}, "--command-port"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const FinishedRun run = runToEnd(c.arguments);
        // runToEnd reports -1 for a timeout or a crash, so a positive code means the tool ended on
        // its own with an error.
        EXPECT_GT(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.says))) << run.errors.toStdString();
    }

    // A command port that is taken is reported, not ignored.
    Inbox taken;
    const FinishedRun run = runToEnd({"--command-port", taken.portText()});
    EXPECT_GT(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("cannot listen on 127.0.0.1:" + taken.portText()))
        << run.errors.toStdString();
}

}  // namespace
