// End to end with the real decoder library: the test recording decoded through "Decode Audio
// File..." fills the planes, flights and message-label windows; a double-click opens an aircraft's
// messages; "Copy Decode Text" copies each list; and "Ignore this message type" keeps a label out of
// the decode areas and the log, across a quit and a restart, until "Stop ignoring" undoes it. The
// process runs in New York's time zone: every time shown must still be UTC.
#include "support/RealLibraryApp.h"
#include "support/TestRecording.h"

#include "core/SummaryStore.h"
#include "decoderlib/DecoderLibrary.h"
#include "ui/MainMenuBar.h"
#include "mainwindow/Window1.h"
#include "messagewindows/MessageListWindow.h"
#include "messagewindows/MessagesWindow.h"
#include "summarywindows/FlightsWindow.h"
#include "summarywindows/PlanesWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <ctime>
#include <map>

using namespace ridod;

// Readable texts in test failures.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Upper bound for every poll in this file; at 50 ms a step, a wait gives up after at most 1200
// steps and leaves the following assertion to report the shortfall.
constexpr int kWaitLimitMs = 60000;
constexpr int kWaitStepMs = 50;

class SummaryWindowsRealLibrary : public RealLibraryApp {
protected:
    void SetUp() override
    {
        RealLibraryApp::SetUp();
        // TZ has to be set before tzset() so that the C library's local zone becomes New York; the
        // test later checks that this zone's offset is not zero.
        qputenv("TZ", "America/New_York");
        tzset();
        // The zone is set before startWith, so the program starts in it, with "131.550" as its
        // first preferred frequency.
        startWith([](AppSettings& s) { s.prefsFrequency[0] = "131.550"; });
    }

    // The total of the per-plane counts is the progress measure that decodeTheRecording polls.
    int64_t messagesSummarised() const
    {
        int64_t total = 0;
        for (const SightingRow& row : app_->model().summaries().planeRows())
            total += row.count;
        return total;
    }

    // Decodes the whole recording once and waits until its messages are in the summaries.
    void decodeTheRecording()
    {
        // The target is relative, so a second decode waits for a further kTestRecordingMessages on
        // top of the first run's total.
        const int64_t before = messagesSummarised();
        Window1::existing()->DecodeAudioFile(kTestRecording);
        // QTest::qWait keeps the event loop running between checks, so the summaries can fill
        // while this loop waits.
        for (int waited = 0; waited < kWaitLimitMs && messagesSummarised() < before + kTestRecordingMessages;
             waited += kWaitStepMs)
            QTest::qWait(kWaitStepMs);
        // Exact equality, so a decode that summarised more messages than the recording holds also
        // fails here.
        ASSERT_EQ(messagesSummarised(), before + kTestRecordingMessages);
    }

    // Maps one column's text to another's for every row, which makes the comparisons independent
    // of sort order; if a key repeats, the later row wins.
    static std::map<QString, QString> cellsByKey(const ListWindowFrame& window, int keyColumn, int column)
    {
        std::map<QString, QString> cells;
        for (int r = 0; r < window.model().rowCount(); ++r)
            cells[window.model().cellText(r, keyColumn)] = window.model().cellText(r, column);
        return cells;
    }

    static void copyLooksRight(ListWindowFrame& window)
    {
        ASSERT_TRUE(MainMenuBar::instance().Dispatch("EditCopyDecodeText", 0, &window));
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        // A heading line, one line per row and a final newline; with 4 rows, split gives 6 pieces,
        // the last of them empty.
        ASSERT_EQ(lines.size(), window.model().rowCount() + 2);  // heading, rows, nothing after the last end
        EXPECT_TRUE(lines.last().isEmpty());
        for (int r = 0; r <= window.model().rowCount(); ++r) {
            EXPECT_TRUE(lines[r].endsWith('\t')) << lines[r].toStdString();
            // Every cell, heading cells too, is followed by a tab, so each line holds exactly one
            // tab per column.
            EXPECT_EQ(lines[r].count('\t'), window.model().columnCount());
        }
        EXPECT_TRUE(lines[1].startsWith(window.model().cellText(0, 0) + '\t'));
    }

    static void chooseLabelMenuItem(MessageListWindow& labels, const QString& label, const QString& itemText)
    {
        // Refreshing first ensures that rowOfKey and visualRect see the current rows.
        labels.UpdateTheList();
        const std::optional<int> row = labels.model().rowOfKey(label);
        ASSERT_TRUE(row);
        QMenu menu;
        const QPoint point = labels.Listbox1()->visualRect(labels.model().index(*row, 0)).center();
        // The menu is built for the point at the centre of the label's row; the test expects
        // exactly one item and triggers it as a click would.
        ASSERT_TRUE(labels.Listbox1_ConstructContextualMenu(menu, point));
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions().first()->text(), itemText);
        menu.actions().first()->trigger();
    }

    // The fourth recorded message is the Q0 one that the restart part feeds straight into
    // ProcessDecodeText.
    static QString q0Message() { return QString::fromStdString(ridod::test::recordingMessages()[3]); }
};

TEST_F(SummaryWindowsRealLibrary, TheRecordingFillsTheWindowsAndALabelCanBeIgnored)
{
    // Failing here names the missing recording instead of waiting out the decode timeout.
    ASSERT_TRUE(QFileInfo(kTestRecording).isFile());
    decodeTheRecording();
    Window1& window = *Window1::existing();

    ASSERT_TRUE(MainMenuBar::instance().Dispatch("FilePlanesWindow", 0, &window));
    PlanesWindow& planes = *PlanesWindow::existing();
    planes.UpdateTheList();
    const std::map<QString, QString> planeCounts{
        {".LN-DYY", "3"}, {".G-DBCK", "2"}, {".F-GTAE", "1"}, {".PH-BXR", "1"}};
    EXPECT_EQ(cellsByKey(planes, 0, 1), planeCounts);
    const QList<SightingRow> planeRows = app_->model().summaries().planeRows();
    ASSERT_FALSE(planeRows.isEmpty());
    // With a zero offset, local and UTC times would match, and the UTC check below could not tell
    // them apart.
    ASSERT_NE(QDateTime::fromSecsSinceEpoch(planeRows.first().firstSeconds).offsetFromUtc(), 0)
        << "the local zone must differ from UTC for the times below to mean anything";
    for (const SightingRow& row : planeRows) {
        const QString clock = QDateTime::fromSecsSinceEpoch(row.firstSeconds, Qt::UTC).toString("HH:mm:ss");
        const QString date = QLocale::system().toString(
            QDateTime::fromSecsSinceEpoch(row.firstSeconds, Qt::UTC).date(), QLocale::ShortFormat);
        // Expected cell: the system locale's short date, then HH:mm:ss, then " UTC", all taken
        // from the UTC time.
        EXPECT_EQ(cellsByKey(planes, 0, 2).at(row.key), date + " " + clock + " UTC");
    }

    ASSERT_TRUE(MainMenuBar::instance().Dispatch("FileFlightsListWindow", 0, &window));
    FlightsWindow& flights = *FlightsWindow::existing();
    flights.UpdateTheList();
    EXPECT_EQ(flights.model().rowCount(), 5);
    EXPECT_EQ(flights.windowTitle(), "5 Flights");
    EXPECT_EQ(cellsByKey(flights, 0, 1).at("DY083J"), "2");

    ASSERT_TRUE(MainMenuBar::instance().Dispatch("FileMessagesWindow", 0, &window));
    MessageListWindow& labels = *MessageListWindow::existing();
    labels.UpdateTheList();
    // Label counts add up to 7, the same as the plane counts (3+2+1+1).
    const std::map<QString, QString> labelCounts{{"H1", "1"}, {"_d", "2"}, {"5V", "1"}, {"Q0", "3"}};
    EXPECT_EQ(cellsByKey(labels, 1, 0), labelCounts);
    EXPECT_EQ(cellsByKey(labels, 1, 2).at("_d"), "General Response");
    EXPECT_EQ(cellsByKey(labels, 1, 2).at("H1"), "Message to/from terminal");

    // A double-click on the aircraft's row opens its three messages.
    planes.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&planes));
    const int lnDyy = *planes.model().rowOfKey(".LN-DYY");
    const QPoint onRow = planes.Listbox1()->visualRect(planes.model().index(lnDyy, 0)).center();
    QTest::mouseClick(planes.Listbox1()->viewport(), Qt::LeftButton, {}, onRow);
    // The single click selects the row first, then the double-click opens it; the new window is
    // found among the top-level widgets.
    QTest::mouseDClick(planes.Listbox1()->viewport(), Qt::LeftButton, {}, onRow);
    MessagesWindow* messages = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MessagesWindow*>(w))
            messages = m;
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->windowTitle(), "3 Messages from .LN-DYY");
    // One first line per message, each starting with the registration and two spaces.
    const QStringList firsts = FirstLines(messages->TextArea1()->toPlainText());
    ASSERT_EQ(firsts.size(), 3);
    for (const QString& first : firsts)
        EXPECT_TRUE(first.startsWith(".LN-DYY  ")) << first.toStdString();

    for (ListWindowFrame* list : std::initializer_list<ListWindowFrame*>{&planes, &flights, &labels})
        copyLooksRight(*list);

    // Ignored from now on: the next decode shows and logs everything but Q0.
    chooseLabelMenuItem(labels, "Q0", "Ignore this message type");
    // The "(*) " prefix in the description column marks an ignored label; it is gone again after
    // "Stop ignoring".
    EXPECT_EQ(cellsByKey(labels, 1, 2).at("Q0"), "(*) RIDOD Link Test");
    QTemporaryDir logs;
    ASSERT_TRUE(window.StartLoggingToFile(logs.filePath("decodes.txt")));
    // The areas are cleared so that the counts below come only from the second decode.
    window.TextAreaDecode(0)->clear();
    window.combinedTextArea()->clear();
    decodeTheRecording();
    for (QTextEdit* area : {window.TextAreaDecode(0), window.combinedTextArea()}) {
        const QStringList shown = FirstLines(area->toPlainText());
        // 4 lines: the recording's 7 messages minus its 3 Q0 ones.
        EXPECT_EQ(shown.size(), 4) << area->toPlainText().toStdString();
        EXPECT_TRUE(shown.filter("  Q0 ").isEmpty());
    }
    QFile log(logs.filePath("decodes.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_FALSE(logged.contains("  Q0 "));
    EXPECT_TRUE(logged.contains("  H1 "));
    // The summaries still count what is ignored.
    labels.UpdateTheList();
    // 6 = 3 Q0 messages from each of the two decodes, the ignored run included.
    EXPECT_EQ(cellsByKey(labels, 1, 0).at("Q0"), "6");

    // Through a quit and a start the label stays ignored, and the label window comes back.
    restartApp();
    // The ignore list survives the quit and start.
    EXPECT_EQ(app_->model().msgTypesToIgnore, QStringList({"Q0"}));
    Window1& again = *Window1::existing();
    again.Timer1()->stop();
    again.TextAreaDecode(0)->clear();
    // After the restart the label is still ignored, so the Q0 message fed in here must not show.
    again.ProcessDecodeText(q0Message(), 0);
    EXPECT_FALSE(again.TextAreaDecode(0)->toPlainText().contains("Q0"));
    MessageListWindow* reopened = MessageListWindow::existing();
    ASSERT_NE(reopened, nullptr);
    // After the restart, wait until the summaries have label rows before reading the reopened
    // window.
    for (int waited = 0; waited < kWaitLimitMs && app_->model().summaries().labelRows().isEmpty();
         waited += kWaitStepMs)
        QTest::qWait(kWaitStepMs);
    reopened->UpdateTheList();
    EXPECT_EQ(cellsByKey(*reopened, 1, 2).at("Q0"), "(*) RIDOD Link Test");

    chooseLabelMenuItem(*reopened, "Q0", "Stop ignoring this message type");
    // Stopping the ignore empties the list right away; the same Q0 message fed in afterwards shows
    // with its registration and label.
    EXPECT_TRUE(app_->model().msgTypesToIgnore.isEmpty());
    EXPECT_EQ(cellsByKey(*reopened, 1, 2).at("Q0"), "RIDOD Link Test");
    again.ProcessDecodeText(q0Message(), 0);
    EXPECT_TRUE(again.TextAreaDecode(0)->toPlainText().contains(".LN-DYY  Q0 E 6"));
}

}  // namespace
