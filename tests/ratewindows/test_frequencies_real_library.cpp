// End to end with the real decoder library, under a German locale when one is installed: the test
// recording decoded through "Decode Audio File..." on decoder 0 at 131.550 gives one frequencies
// row with its seven messages, the decoder's statistics in the title, and a rate chart of those
// minutes.
// Pictures of both windows go to <build>/ratewindows-pictures/ for a person to look at.
#include "mainwindow/Window1.h"
#include "support/RealLibraryApp.h"
#include "support/TestRecording.h"

#include "channels/InputRows.h"
#include "chart/GTSeries.h"
#include "core/SummaryStore.h"
#include "core/TimesReceivedClass.h"
#include "decoderlib/DecoderLibrary.h"
#include "ratewindows/FrequenciesWindow.h"
#include "ratewindows/MessagesPerMinuteWindow.h"
#include "ratewindows/RateCanvas.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <clocale>
#include <cstdlib>

using namespace ridod;

namespace {

constexpr int kWaitLimitMs = 60000;
constexpr int kWaitStepMs = 50;

// Chosen before the application object exists, which takes the process locale from the environment.
const bool kGerman = [] {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return false;
    std::setlocale(LC_ALL, "C");
    qputenv("LC_ALL", "de_DE.UTF-8");
    return true;
}();

class FrequenciesRealLibrary : public RealLibraryApp {
protected:
    void SetUp() override
    {
        RealLibraryApp::SetUp();
        startWith([](AppSettings& s) {
            s.prefsNumDecoders = 2;
            s.prefsFrequency[0] = "131.550";
        });
    }
};

TEST_F(FrequenciesRealLibrary, TheRecordingGivesOneRowOfSevenWithItsDecodersStatistics)
{
    if (kGerman) {
        ASSERT_EQ(QLocale::system().decimalPoint(), ",") << "the German locale is not in force";
    }
    ASSERT_TRUE(QFileInfo(kTestRecording).isFile()) << kTestRecording.toStdString();
    Window1& window = *Window1::existing();
    ASSERT_EQ(window.TextFieldFrequency(0)->text(), "131.550");
    // A fixed minute while the file is decoded, so its messages fall in one minute of the chart.
    const QDateTime minute(QDate(2026, 12, 12), QTime(14, 5, 10), QTimeZone::utc());
    QDateTime now = minute;
    window.SetIntakeClock([&now] { return now; });

    app_->HandleMenuItem("FileMessagesPerMinuteWindow");
    app_->HandleMenuItem("FileFrequencyListWindow");
    FrequenciesWindow* list = FrequenciesWindow::existing();
    MessagesPerMinuteWindow* chart = MessagesPerMinuteWindow::existing();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(list->windowTitle(), "0 Frequencies -   Good: 0   Bad: 0   0%");

    window.DecodeAudioFile(kTestRecording);
    for (int waited = 0;
         waited < kWaitLimitMs && app_->model().summaries().frequencyRows().value(0).count < 7;
         waited += kWaitStepMs)
        QTest::qWait(kWaitStepMs);
    ASSERT_EQ(app_->model().summaries().frequencyRows().size(), 1);
    ASSERT_EQ(app_->model().summaries().frequencyRows()[0].count, kTestRecordingMessages);
    window.Timer1_Action();  // the latest packet counts

    list->UpdateTheList();
    const SummaryListModel& rows = list->model();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.cellText(0, 0), "131.550");
    EXPECT_EQ(rows.cellText(0, 1), "7");
    EXPECT_EQ(window.LabelStatus(0)->text(), "Good: 7   Bad: 0   100%");
    EXPECT_EQ(list->windowTitle(), "1 Frequencies -   Good: 7   Bad: 0   100%");
    // Decoder 0 is on "Not Used" and the file has been fed: it receives nothing now, so its figures
    // no longer stand for the frequency (they do while a file is fed, which the stand-in tests show).
    ASSERT_EQ(RowKind(window.SoundInputPopupMenu(0), window.SoundInputPopupMenu(0)->currentIndex()),
              InputRowKind::NotUsed);
    ASSERT_FALSE(window.TimerFeedAudio()->isActive());
    EXPECT_EQ(rows.cellText(0, 2), "");

    // Two minutes end: seven messages, then none, in both rate records.
    now = minute.addSecs(60);
    window.Timer1_Action();
    now = minute.addSecs(120);
    window.Timer1_Action();
    ASSERT_EQ(app_->model().timesReceived.size(), 2u);
    EXPECT_EQ(app_->model().timesReceived[1]->frequency, 131.55);
    EXPECT_EQ(app_->model().timesReceived[1]->timesReceivedSeries->Count(), 2);
    EXPECT_EQ(app_->model().timesReceived[1]->timesReceivedSeries->YMax(), 7.0);
    chart->graphNumberToDisplay = 1;

    const QString folder = QStringLiteral(RIDOD_BUILD_DIR) + QStringLiteral("/ratewindows-pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(chart->grab().save(folder + "/messages-per-minute.png"));
    EXPECT_TRUE(list->grab().save(folder + "/frequencies.png"));
    if (!kGerman)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps.sh makes it): the numbers were "
                        "checked in the C locale only";
}

}  // namespace
