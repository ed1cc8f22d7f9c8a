// One message's road through the window, against the recording stand-in library: highlighting and
// the beep, the ignore list, the queue and the per-frequency counts, the decode log, the start-up
// tables.
#include "MainWindowFixture.h"

#include "core/SummaryStore.h"
#include "core/TimesReceivedClass.h"
#include "intake/PlaneTable.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cstring>
#include <string>

using namespace ridod;

namespace {

const QDateTime kFixedTime(QDate(2024, 12, 31), QTime(23, 40, 0), Qt::UTC);

// Every styled piece of an area's text, in order.
struct Piece {
    // This is the document offset where the fragment starts, used to tell which message the
    // fragment belongs to.
    int position = 0;
    QString text;
    bool bold = false;
    QColor color;
};
// Walks every block and every fragment in document order, skips empty fragments, and records each
// one's bold weight and foreground colour.
QList<Piece> PiecesOf(QTextEdit* area)
{
    QList<Piece> pieces;
    for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && !fragment.text().isEmpty())
                pieces.append({fragment.position(), fragment.text(),
                               fragment.charFormat().fontWeight() == QFont::Bold,
                               fragment.charFormat().foreground().color()});
        }
    }
    return pieces;
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    // A missing file reads as a marker text, so it never equals an expected log, not even an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

class IntakeMessages : public MainWindowFixture {
protected:
    Window1& start(int decoders = 1, const std::function<void(AppSettings&)>& edit = {})
    {
        Window1& window = startWith([decoders, edit](AppSettings& s) {
            s.prefsNumDecoders = decoders;
            if (edit)
                edit(s);
        });
        // With the timer stopped, only the test's own Timer1_Action calls take queued messages.
        window.Timer1()->stop();
        // Times come from now_, so log names and first-seen times are known in advance and can be
        // moved forward.
        window.SetIntakeClock([this] { return now_; });
        window.SetBeep([this] { ++beeps_; });
        // Drops the start-up text, so each test sees only its own messages.
        window.TextAreaDecode(0)->clear();
        library_->reset();
        return window;
    }
    // The digest thread takes queued records in its own time.
    bool WaitForPlanes(qsizetype n)
    {
        // Polls up to 200 times at 10 ms, about two seconds, before giving up.
        for (int i = 0; i < 200 && app_->model().summaries().planeKeys().size() < n; ++i)
            QTest::qWait(10);
        return app_->model().summaries().planeKeys().size() == n;
    }
    QDateTime now_ = kFixedTime;
    int beeps_ = 0;
};

TEST_F(IntakeMessages, AMessageWithAChosenWordIsShownWholeInBoldInTheHighlightColourWithOneBeep)
{
    Window1& window = start();
    app_->model().prefsHighlightWords = {"nothing", "ba 1", "XBA"};
    app_->model().prefsHighlightText = true;
    app_->model().prefsAlertText = true;
    app_->model().prefsHighlightColor = QColor(255, 0, 0);
    app_->model().prefsTextColor = QColor(0, 0, 128);
    // Two messages are separated by \x01, and only the first holds a chosen word, XBA.
    library_->queueText(0, ".G-ABCD  H1 2 3\r\nM01AXBA 123 hi\x01.G-WXYZ  H1 2 3\r\nM02AAB1234 plain\x01");
    window.Timer1_Action();

    // One beep is given for the one matching message.
    EXPECT_EQ(beeps_, 1);
    for (QTextEdit* area : {window.TextAreaDecode(0), window.combinedTextArea()}) {
        const QString text = area->toPlainText();
        const qsizetype plainStart = text.indexOf(".G-WXYZ");
        ASSERT_GT(plainStart, 0);
        for (const Piece& piece : PiecesOf(area)) {
            // Every fragment before the second message's start belongs to the first, so the whole
            // message, not only the word, is bold and in the highlight colour.
            const bool highlighted = piece.position < plainStart;
            EXPECT_EQ(piece.bold, highlighted) << piece.text.toStdString();
            EXPECT_EQ(piece.color, highlighted ? QColor(255, 0, 0) : QColor(0, 0, 128))
                << piece.text.toStdString();
        }
        EXPECT_TRUE(text.contains("XBA 123 hi"));
    }

    // The alert without highlighting: plain text, one beep each.
    app_->model().prefsHighlightText = false;
    library_->queueText(0, ".G-ABCD  H1 2 3\r\nM03AXBA 123 again\x01");
    window.combinedTextArea()->clear();
    // The alert alone still beeps for the matching message but writes it without bold.
    window.Timer1_Action();
    EXPECT_EQ(beeps_, 2);
    ASSERT_TRUE(window.combinedTextArea()->toPlainText().contains("XBA 123 again"));
    const QList<Piece> plain = PiecesOf(window.combinedTextArea());
    ASSERT_FALSE(plain.isEmpty());
    for (const Piece& piece : plain)
        EXPECT_FALSE(piece.bold) << piece.text.toStdString();
}

TEST_F(IntakeMessages, EveryMessageIsQueuedAndCountedButIgnoredLabelsAreNeitherShownNorLogged)
{
    QTemporaryDir folder;
    Window1& window = start(2);
    // Messages labelled _d are kept out of the display and the log.
    app_->model().msgTypesToIgnore = {"_d"};
    window.TextFieldFrequency(0)->setText("131.550");
    window.TextFieldFrequency(1)->setText("");
    ASSERT_TRUE(window.StartLoggingToFile(folder.filePath("log.txt")));
    // Decoder 0 gets two messages, the second with the ignored label; decoder 1 gets one and has
    // no frequency.
    library_->queueText(0, ".PH-BXR  5V E 4\r\nS53AKL1681\r\n\x01.G-DBCK  _d 2 0\r\nS64ABA031T\r\n\x01");
    library_->queueText(1, ".LN-DYY  Q0 E 6\r\nS47ADY083J\r\n\x01");
    window.Timer1_Action();

    // Each logged message gets its decoder's frequency in brackets on its first line, or ".000"
    // when the field is empty, and ends in \r\n\r\n.
    const QString first = ".PH-BXR  5V E 4 (131.550)\r\nS53AKL1681\r\n\r";
    const QString third = ".LN-DYY  Q0 E 6 (.000)\r\nS47ADY083J\r\n\r";
    EXPECT_EQ(ReadAll(folder.filePath("log.txt")), first + "\n" + third + "\n");
    // Only the two messages that are not ignored are logged and counted.
    EXPECT_EQ(window.numMsgWrittenToLogFile, 2);
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "Logging to log.txt 2 messages, 0 kB");
    EXPECT_FALSE(window.combinedTextArea()->toPlainText().contains("G-DBCK"));
    EXPECT_TRUE(
        window.TextAreaDecode(0)->toPlainText().startsWith(".PH-BXR  5V E 4 (131.550)\nS53AKL1681\n"));

    // All three are queued; the one without a frequency counts once, in the all-frequencies record.
    ASSERT_TRUE(WaitForPlanes(3));
    // The ignored message is still summarised, in arrival order.
    EXPECT_EQ(app_->model().summaries().planeKeys(), QStringList({".PH-BXR", ".G-DBCK", ".LN-DYY"}));
    EXPECT_EQ(app_->model().summaries().flightKeys(), QStringList({"KL1681", "BA031T", "DY083J"}));
    const QList<FrequencyRow> frequencies = app_->model().summaries().frequencyRows();
    ASSERT_EQ(frequencies.size(), 2);
    // Both decoder-0 messages count at 131550 kHz, the ignored one included; decoder 1's empty
    // frequency gives a 0 kHz row.
    EXPECT_EQ(frequencies[0].frequencykHz, 131550);
    EXPECT_EQ(frequencies[0].count, 2);
    EXPECT_EQ(frequencies[1].frequencykHz, 0);
    const std::optional<SightingRow> row = app_->model().summaries().planeRow(".PH-BXR");
    ASSERT_TRUE(row.has_value());
    // The first-seen time comes from the injected clock.
    EXPECT_EQ(row->firstSeconds, kFixedTime.toSecsSinceEpoch());

    // The first record counts all three messages, and the second counts only the two at 131.55.
    ASSERT_EQ(app_->model().timesReceived.size(), 2u);
    EXPECT_EQ(app_->model().timesReceived[0]->messagesThisMinute, 3);
    EXPECT_EQ(app_->model().timesReceived[1]->frequency, 131.55);
    EXPECT_EQ(app_->model().timesReceived[1]->messagesThisMinute, 2);
}

TEST_F(IntakeMessages, ARollingLogThatCannotOpenSaysSoAndTheNextMessageTriesAgain)
{
    QTemporaryDir folder;
    const QString logs = folder.filePath("logs");
    Window1& window = start(1, [&logs](AppSettings& s) {
        s.prefsRollingLogDirectory = logs;
        s.prefsRollingLogHours = 1;
    });
    // The folder does not exist yet, so the log cannot open and no stream is kept.
    window.CreateNewRollingLog();
    EXPECT_EQ(window.outputLoggingStream, nullptr);
    library_->queueText(0, ".N1     H1 2 3\r\nM01AAB1234 one\x01");
    window.Timer1_Action();
    // The file name is the start of the clock's hour, so 23:40 gives 23-00-00.
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "Logging to 2024-12-31T23-00-00.txt failed");
    EXPECT_EQ(window.numMsgWrittenToLogFile, 0);
    // The failed log keeps trying, so it can be stopped.
    EXPECT_TRUE(window.FileStopLogging()->isEnabled());

    // Once the folder exists, the next message opens the file and is written to it.
    ASSERT_TRUE(QDir().mkpath(logs));
    library_->queueText(0, ".N1     H1 2 3\r\nM02AAB1234 two\x01");
    window.Timer1_Action();
    EXPECT_NE(window.outputLoggingStream, nullptr);
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "Logging to 2024-12-31T23-00-00.txt 1 messages, 0 kB");
    EXPECT_TRUE(ReadAll(QDir(logs).filePath("2024-12-31T23-00-00.txt")).contains("M02AAB1234 two"));

    // Past the hour the next message opens the next file, across the year's end.
    now_ = kFixedTime.addSecs(25 * 60);
    library_->queueText(0, ".N1     H1 2 3\r\nM03AAB1234 three\x01");
    window.Timer1_Action();
    EXPECT_TRUE(ReadAll(QDir(logs).filePath("2025-01-01T00-00-00.txt")).contains("M03AAB1234 three"));
    EXPECT_EQ(window.numMsgWrittenToLogFile, 1);

    // After closing, the status is empty and later messages are not written.
    window.CloseDecodeLog();
    library_->queueText(0, ".N1     H1 2 3\r\nM04AAB1234 four\x01");
    window.Timer1_Action();
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "");
    EXPECT_FALSE(ReadAll(QDir(logs).filePath("2025-01-01T00-00-00.txt")).contains("four"));
}

TEST_F(IntakeMessages, ALaunchWithTheRollingLogSettingOpensTheLogOnlyWhenAFolderIsSet)
{
    Window1& window = start(1, [](AppSettings& s) { s.prefsStartRollingLogOnLaunch = true; });
    // Rolling mode is on, but with no folder set nothing opens and the status stays empty.
    EXPECT_TRUE(window.logTypeRolling);
    EXPECT_EQ(window.outputLoggingStream, nullptr);
    window.Timer1_Action();
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "");

    QTemporaryDir folder;
    Window1& again = startWith([&folder](AppSettings& s) {
        s.prefsStartRollingLogOnLaunch = true;
        s.prefsRollingLogDirectory = folder.path();
    });
    EXPECT_TRUE(again.logTypeRolling);
    EXPECT_NE(again.outputLoggingStream, nullptr);
    // With a folder set, start-up creates exactly one log file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(again.FileStopLogging()->isEnabled());
}

// The message road hands the log a line that already ends with its line end; writing a text
// straight to the log adds none of its own.
TEST_F(IntakeMessages, TheLogHoldsEachMessageWithOneLineEndAndWriteToLogFileAddsNone)
{
    QTemporaryDir folder;
    Window1& window = start();
    window.TextFieldFrequency(0)->setText("131.550");
    const QString path = folder.filePath("log.txt");
    ASSERT_TRUE(window.StartLoggingToFile(path));
    library_->queueText(0, ".N1     H1 2 3\r\nM01AAB1234 one\x01");
    window.Timer1_Action();
    const QString logLine = ".N1     H1 2 3 (131.550)\r\nM01AAB1234 one\r\n";
    // The message arrives with its own line end, so the log holds only one.
    ASSERT_EQ(ReadAll(path), logLine);

    window.WriteToLogFile("as given");
    window.WriteToLogFile("\u00e9\r\n");
    // WriteToLogFile writes each text as given, with no line end added.
    EXPECT_EQ(ReadAll(path), logLine + "as given\u00e9\r\n");
    // Each WriteToLogFile call counts as a message: 1 + 2 = 3.
    EXPECT_EQ(window.numMsgWrittenToLogFile, 3);
    // Characters, not bytes: the accented letter counts once.
    EXPECT_EQ(window.bytesWrittenToLogFile, logLine.size() + 8 + 3);
}

TEST_F(IntakeMessages, AFailedWriteIsNotCountedAndTheStatusLineSaysLoggingFailed)
{
    QTemporaryDir folder;
    Window1& window = start();
    // Opening works; every write fails as on a full disk.
    const FileSizeLimit full(0);
    ASSERT_TRUE(full.active());
    ASSERT_TRUE(window.StartLoggingToFile(folder.filePath("full")));
    library_->queueText(0, ".N1     H1 2 3\r\nM01AAB1234 one\x01");
    window.Timer1_Action();
    EXPECT_EQ(window.numMsgWrittenToLogFile, 0);
    EXPECT_EQ(window.bytesWrittenToLogFile, 0);
    // After a failed write the stream is dropped, nothing is counted, and Stop Logging stays
    // enabled.
    EXPECT_EQ(window.outputLoggingStream, nullptr);
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "Logging to full failed");
    EXPECT_TRUE(window.FileStopLogging()->isEnabled());
    // The message is still shown; the next one tries the file again and fails the same way.
    EXPECT_TRUE(window.combinedTextArea()->toPlainText().contains("M01AAB1234 one"));
    library_->queueText(0, ".N1     H1 2 3\r\nM02AAB1234 two\x01");
    window.Timer1_Action();
    EXPECT_EQ(window.numMsgWrittenToLogFile, 0);
    EXPECT_EQ(window.LabelLoggingStatus()->text(), "Logging to full failed");
}

TEST_F(IntakeMessages, StartUpFillsThePlaneTableAndTheAircraftTableFromTheUsersFiles)
{
    // homePath() is the fixture's private home, where start-up looks for the user's files.
    const QString documents = homePath() + "/Documents";
    ASSERT_TRUE(QDir().mkpath(documents));
    {
        QFile list(documents + "/RIDOD.TXT");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The two lines make two planes; the first gives registration .N123AB and description
        // Cessna 172.
        list.write(".N123AB Cessna 172\nABCDEFGHIJKL\n");
        QFile database(documents + "/aircraftDatabase.csv");
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        database.write("'icao24','registration'\n");
        std::string line;
        // Builds one row of 22 quoted columns, the first ten from values and the rest empty; only
        // this row, not the header, is counted as loaded.
        for (int column = 0; column < 22; ++column) {
            const char* values[] = {"a1b2c3", "N-123AB", "", "Cessna", "172", "S", "", "", "", "Flying Club"};
            line += (column ? ",\"" : "\"") + std::string(column < 10 ? values[column] : "") + "\"";
        }
        database.write(line.c_str());
        database.write("\n");
    }
    Window1& window = startWithDecoders(1);
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(),
              "2 loaded from RIDOD.TXT\n1 loaded from aircraftDatabase.csv database\n");
    EXPECT_EQ(window.numberPlanes, 2);
    ASSERT_NE(window.planeListMB, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(window.planeListMB), ".N123AB");
    EXPECT_STREQ(reinterpret_cast<const char*>(window.planeListMB + 8), "Cessna 172");
    // Entries are 72 bytes apart with the description 8 bytes in, so for the second line, which
    // has no space, the text past its eighth character, IJKL, is the description.
    EXPECT_STREQ(reinterpret_cast<const char*>(window.planeListMB + 72 + 8), "IJKL");
    // The library's background thread is created with the plane count.
    EXPECT_TRUE(library_->calls().contains("CreateRidodBackgroundThread(2)"));

    // The aircraft's details go before the frequency on the first line.
    window.Timer1()->stop();
    window.TextFieldFrequency(0)->setText("131.55");
    library_->queueText(0, ".N123AB  H1 2 3\r\nM01AAB1234 one\x01");
    window.Timer1_Action();
    // The matched registration gets the database details "Cessna 172 S Flying Club" in brackets
    // ahead of the frequency, and "131.55" is shown to three decimals.
    EXPECT_TRUE(window.combinedTextArea()->toPlainText().startsWith(
        ".N123AB  H1 2 3[Cessna 172 S Flying Club ] (131.550)\n"));
}

}  // namespace
