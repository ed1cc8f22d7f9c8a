// End to end with the real decoder library: "Decode Audio File..." on the test recording feeds
// decoder 0, and its seven messages come back through the tick into the pages, the decode log, the
// digest and the rate records.
#include "mainwindow/Window1.h"
#include "support/RealLibraryApp.h"
#include "support/TestRecording.h"

#include "chart/GTDataPoint.h"
#include "chart/GTSeries.h"
#include "core/SummaryStore.h"
#include "core/TimesReceivedClass.h"
#include "decoderlib/DecoderLibrary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace ridod;

namespace {

constexpr int kWaitLimitMs = 60000;
constexpr int kWaitStepMs = 50;

// The test's own program loads the real library instead of the recording stand-in.
class IntakeRealLibrary : public RealLibraryApp {
protected:
    void SetUp() override
    {
        RealLibraryApp::SetUp();
        startWith([](AppSettings& s) { s.prefsFrequency[0] = "131.550"; });
    }
};

TEST_F(IntakeRealLibrary, TheRecordingDecodesEndToEnd)
{
    ASSERT_TRUE(QFileInfo(kTestRecording).isFile()) << kTestRecording.toStdString();
    Window1& window = *Window1::existing();
    ASSERT_EQ(window.TextFieldFrequency(0)->text(), "131.550");
    QTemporaryDir logs;
    ASSERT_TRUE(window.StartLoggingToFile(logs.filePath("decodes.txt")));
    window.TextAreaDecode(0)->clear();

    window.DecodeAudioFile(kTestRecording);
    ASSERT_TRUE(window.TimerFeedAudio()->isActive());
    // The first chunk is fed and the next tick shows how far the file has been read.
    window.TimerFeedAudio_Action();
    window.Timer1_Action();
    const double share = 100.0 * 1'440'000.0 / static_cast<double>(QFileInfo(kTestRecording).size());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vandrel RIDOD   %1%").arg(share, 0, 'f', 1));

    // The timers run on from here: the rest of the file, then the ticks until all seven are in and
    // a tick after the last chunk has taken the progress out of the title.
    for (int waited = 0; waited < kWaitLimitMs && (window.numMsgWrittenToLogFile < kTestRecordingMessages ||
                                                   window.windowTitle() != "Vandrel RIDOD ");
         waited += kWaitStepMs)
        QTest::qWait(kWaitStepMs);
    EXPECT_FALSE(window.TimerFeedAudio()->isActive());
    EXPECT_EQ(window.windowTitle(), "Vandrel RIDOD ");

    for (QTextEdit* area : {window.TextAreaDecode(0), window.combinedTextArea()}) {
        const QStringList firsts = FirstLines(area->toPlainText());
        ASSERT_EQ(firsts.size(), kTestRecordingMessages) << area->toPlainText().toStdString();
        for (int m = 0; m < kTestRecordingMessages; ++m) {
            EXPECT_TRUE(firsts[m].startsWith(kTestRecordingAddresses[m])) << firsts[m].toStdString();
            EXPECT_TRUE(firsts[m].endsWith(" (131.550)")) << firsts[m].toStdString();
        }
    }

    QFile log(logs.filePath("decodes.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Each message is one log line (its own CR line ends aside) with its first line completed.
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(window.numMsgWrittenToLogFile, kTestRecordingMessages);
    EXPECT_EQ(logged.count(" (131.550)\r"), kTestRecordingMessages);
    EXPECT_EQ(FirstLines(QString(logged).remove(u'\r')),
              FirstLines(window.combinedTextArea()->toPlainText()));
    EXPECT_TRUE(logged.endsWith("\r\n"));

    for (int waited = 0; waited < kWaitLimitMs && app_->model().summaries().planeKeys().size() < 4;
         waited += kWaitStepMs)
        QTest::qWait(kWaitStepMs);
    EXPECT_EQ(app_->model().summaries().planeKeys(),
              QStringList({".F-GTAE", ".LN-DYY", ".PH-BXR", ".G-DBCK"}));

    ASSERT_GE(app_->model().timesReceived.size(), 2u);
    const TimesReceivedClass& all = *app_->model().timesReceived[0];
    EXPECT_EQ(all.frequency, 0.0);
    // Minutes may have ended while the file was decoded: the count is spread over the points.
    double counted = static_cast<double>(all.messagesThisMinute);
    for (const auto& point : all.timesReceivedSeries->myDataPoints)
        counted += point->YValue();
    EXPECT_EQ(counted, kTestRecordingMessages);
}

}  // namespace
