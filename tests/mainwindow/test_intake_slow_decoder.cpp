// "Decode Audio File..." into a decoder that falls behind (the real library built to run at most
// twenty times real time): a long file fills the decoder's queue, chunks are refused and offered
// again, and every message of the file still arrives.
#include "mainwindow/Window1.h"
#include "support/AppFixture.h"
#include "support/TestRecording.h"

#include "decoderlib/DecoderLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ridod;

namespace {

// Enough copies of the recording that the file outruns the queue of a decoder this slow.
constexpr int kCopies = 16;
// Silence between the copies, so that one copy's last message never runs into the next's first.
constexpr qsizetype kGapBytes = 48000;  // half a second
constexpr int kWaitLimitMs = 180000;
constexpr int kWaitStepMs = 50;

class IntakeSlowDecoder : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(UseQuietSoundDevices(homePath()));
        DecoderLibrary::instance().load(QStringLiteral(RIDOD_BUILD_DIR "/lib/libplixlibtest-slow.so"));
        startApp();
    }
};

TEST_F(IntakeSlowDecoder, ALongFileLosesNoMessageWhenTheDecoderFallsBehind)
{
    QFile recording(kTestRecording);
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly)) << kTestRecording.toStdString();
    const QByteArray once = recording.readAll() + QByteArray(kGapBytes, '\0');
    QTemporaryDir folder;
    const QString longFile = folder.filePath("repeated.s16");
    {
        QFile file(longFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int copy = 0; copy < kCopies; ++copy)
            ASSERT_EQ(file.write(once), once.size());
    }
    Window1& window = *Window1::existing();
    ASSERT_TRUE(window.StartLoggingToFile(folder.filePath("decodes.txt")));

    window.DecodeAudioFile(longFile);
    const int expected = kCopies * kTestRecordingMessages;
    for (int waited = 0; waited < kWaitLimitMs &&
                         (window.TimerFeedAudio()->isActive() || window.numMsgWrittenToLogFile < expected);
         waited += kWaitStepMs)
        QTest::qWait(kWaitStepMs);
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());
    // The queue did overflow: without that this test would show nothing.
    EXPECT_GT(DecoderLibrary::instance().GetNumberOfLostPackets(), 0);
    ASSERT_EQ(window.numMsgWrittenToLogFile, expected);

    QFile log(folder.filePath("decodes.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList firsts = FirstLines(QString::fromUtf8(log.readAll()).remove(u'\r'));
    ASSERT_EQ(firsts.size(), expected);
    for (int m = 0; m < expected; ++m)
        EXPECT_TRUE(firsts[m].startsWith(kTestRecordingAddresses[m % kTestRecordingMessages]))
            << m << ": " << firsts[m].toStdString();
}

}  // namespace
