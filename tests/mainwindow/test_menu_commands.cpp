// The main window's own menu commands: copying and clearing decode text, and the decode log.
#include "MainWindowFixture.h"

#include "support/PipeReaderIfStuck.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include <chrono>

#include <sys/stat.h>

using namespace ridod;

namespace {

class MainWindowCommands : public MainWindowFixture {
protected:
    Window1& start(int decoders)
    {
        Window1& window = startWithDecoders(decoders);
        for (int d = 0; d < decoders; ++d)
            window.TextAreaDecode(d)->setPlainText(QString("decoder %1\nsecond line").arg(d));
        window.combinedTextArea()->setPlainText("combined");
        return window;
    }
    bool choose(const char* item) { return MainMenuBar::instance().Dispatch(item, 0, Window1::existing()); }
    static QString ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
    }
};

TEST_F(MainWindowCommands, CopyDecodeTextCopiesTheWholeTextOfThePageInFront)
{
    Window1& window = start(3);
    window.TabPanel1()->setCurrentIndex(1);
    QTextCursor cursor(window.TextAreaDecode(1)->document());
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    window.TextAreaDecode(1)->setTextCursor(cursor);
    EXPECT_TRUE(choose("EditCopyDecodeText"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "decoder 1\nsecond line");

    window.TabPanel1()->setCurrentIndex(3);
    EXPECT_TRUE(choose("EditCopyDecodeText"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "combined");

    window.TextAreaDecode(0)->clear();
    window.TabPanel1()->setCurrentIndex(0);
    EXPECT_TRUE(choose("EditCopyDecodeText"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

TEST_F(MainWindowCommands, ClearDecodeTextClearsOnlyThePageInFront)
{
    Window1& window = start(3);
    window.TabPanel1()->setCurrentIndex(2);
    EXPECT_TRUE(choose("EditClearDecodes"));
    EXPECT_EQ(window.TextAreaDecode(2)->toPlainText(), "");
    EXPECT_EQ(window.TextAreaDecode(1)->toPlainText(), "decoder 1\nsecond line");
    EXPECT_EQ(window.combinedTextArea()->toPlainText(), "combined");

    window.TabPanel1()->setCurrentIndex(3);
    EXPECT_TRUE(choose("EditClearDecodes"));
    EXPECT_EQ(window.combinedTextArea()->toPlainText(), "");
    EXPECT_EQ(window.TextAreaDecode(0)->toPlainText(), "decoder 0\nsecond line");

    EXPECT_TRUE(choose("EditClearAllDecodes"));
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(window.TextAreaDecode(d)->toPlainText(), "");
}

TEST_F(MainWindowCommands, LoggingAppendsCountsFromZeroAndSetsTheItemsEnabled)
{
    Window1& window = start(1);
    QTemporaryDir folder;
    const QString path = folder.filePath("log.txt");
    {
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old\n");
    }
    EXPECT_TRUE(window.FileStartLogging()->isEnabled());
    EXPECT_FALSE(window.FileStopLogging()->isEnabled());
    EXPECT_FALSE(window.FileStartRollingLog()->isEnabled());  // no rolling-log folder set

    ASSERT_TRUE(window.StartLoggingToFile(path));
    EXPECT_FALSE(window.FileStartLogging()->isEnabled());
    EXPECT_TRUE(window.FileStopLogging()->isEnabled());
    // A decoded message takes the road every message takes into the log.
    window.TextFieldFrequency(0)->setText("131.550");
    library_->queueText(0, ".PH-BXR  5V E 4\r\nS53AKL1681\r\n\x01");
    window.Timer1_Action();
    const QString logLine = ".PH-BXR  5V E 4 (131.550)\r\nS53AKL1681\r\n\r\n";
    // Flushed at once: the file holds the message while the log is still open.
    EXPECT_EQ(ReadAll(path), "old\n" + logLine);
    EXPECT_EQ(window.numMsgWrittenToLogFile, 1);
    EXPECT_EQ(window.bytesWrittenToLogFile, logLine.size());  // the line ends count too

    EXPECT_TRUE(choose("FileStopLogging"));
    EXPECT_EQ(window.outputLoggingStream, nullptr);
    EXPECT_TRUE(window.FileStartLogging()->isEnabled());
    EXPECT_FALSE(window.FileStopLogging()->isEnabled());
    EXPECT_EQ(window.loggingFile, path);
    library_->queueText(0, ".PH-BXR  5V E 4\r\nS53AKL1681 after stop\r\n\x01");
    window.Timer1_Action();
    EXPECT_EQ(ReadAll(path), "old\n" + logLine);
    EXPECT_EQ(window.numMsgWrittenToLogFile, 1);

    // A file that cannot be opened leaves no log open.
    EXPECT_FALSE(window.StartLoggingToFile(folder.filePath("no/such/folder/log.txt")));
    EXPECT_EQ(window.outputLoggingStream, nullptr);
    EXPECT_FALSE(window.FileStopLogging()->isEnabled());
    EXPECT_EQ(window.numMsgWrittenToLogFile, 0);
}

TEST_F(MainWindowCommands, RollingLogOpensTheFileOfTheHourOnlyInAnExistingFolder)
{
    Window1& window = start(1);
    QTemporaryDir folder;
    app_->model().prefsRollingLogDirectory = folder.filePath("missing");
    window.Event_EnableMenuItems();
    EXPECT_TRUE(window.FileStartRollingLog()->isEnabled());
    EXPECT_TRUE(choose("FileStartRollingLog"));
    EXPECT_TRUE(window.logTypeRolling);
    EXPECT_EQ(window.outputLoggingStream, nullptr);
    EXPECT_TRUE(window.FileStartRollingLog()->isEnabled());

    app_->model().prefsRollingLogDirectory = folder.path();
    EXPECT_TRUE(choose("FileStartRollingLog"));
    ASSERT_NE(window.outputLoggingStream, nullptr);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d-00-00\.txt$)").match(files[0]).hasMatch())
        << files[0].toStdString();
    EXPECT_FALSE(window.FileStartRollingLog()->isEnabled());
}

// A log that cannot be opened is told once, with the file's name and the reason; no log is open
// afterwards, and a failed rolling log goes on trying at each message without telling again.
TEST_F(MainWindowCommands, ALogThatCannotBeOpenedIsToldWithItsNameAndWhy)
{
    QTemporaryDir folder;
    const QString missingFolder = folder.filePath("missing");
    const QString rollingFolder = folder.filePath("rolling");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A folder where the file should be cannot be opened for writing, root or not; the next
    // hour's too, in case the hour turns during the test.
    for (const QDateTime& hour : {now, now.addSecs(3600)})
        ASSERT_TRUE(QDir().mkpath(QDir(rollingFolder).filePath(intake::RollingLogFileName(hour))));
    ASSERT_TRUE(QDir().mkpath(folder.filePath("taken.txt")));
    // Named pipes nobody reads: opening one for writing would wait for a reader, and the program
    // with it. Another party frees a hung open after a while, so that the test fails, not hangs.
    const QString pipe = folder.filePath("pipe");
    const QString pipeFolder = folder.filePath("pipes");
    ASSERT_TRUE(QDir().mkpath(pipeFolder));
    QStringList pipes = {pipe};
    for (const QDateTime& hour : {now, now.addSecs(3600)})
        pipes << QDir(pipeFolder).filePath(intake::RollingLogFileName(hour));
    for (const QString& p : pipes)
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0) << p.toStdString();
    const PipeReaderIfStuck unstick(pipes, std::chrono::seconds(10));

    struct Case {
        const char* name;
        QString target;  // the file, or for a rolling log its folder
        bool rolling;
        QString why;
    };
    const Case cases[] = {
        {"file in a missing folder", QDir(missingFolder).filePath("log.txt"), false,
         "No such file or directory"},
        {"file that is a folder", folder.filePath("taken.txt"), false, "directory"},
        {"rolling log in a missing folder", missingFolder, true, "the rolling-log folder does not exist"},
        {"rolling log whose file is a folder", rollingFolder, true, "directory"},
        {"named pipe", pipe, false, "not a regular file"},
        {"device", "/dev/null", false, "not a regular file"},
        {"rolling log whose file is a named pipe", pipeFolder, true, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window1& window = start(1);
        const AppModel& app = app_->model();
        const qsizetype toldBefore = app.toldUser().size();
        if (c.rolling) {
            app_->model().prefsRollingLogDirectory = c.target;
            EXPECT_TRUE(choose("FileStartRollingLog"));
        } else {
            EXPECT_FALSE(window.StartLoggingToFile(c.target));
        }
        // The file named to the user: a rolling log's is the file of the hour.
        const QString path = c.rolling ? QDir(c.target).filePath(intake::RollingLogFileName(now)) : c.target;
        ASSERT_EQ(app.toldUser().size(), toldBefore + 1);
        const QString told = app.toldUser().last();
        EXPECT_TRUE(told.contains('"' + path + '"')) << told.toStdString();
        EXPECT_TRUE(told.contains(c.why, Qt::CaseInsensitive)) << told.toStdString();
        EXPECT_EQ(window.outputLoggingStream, nullptr);
        EXPECT_EQ(window.numMsgWrittenToLogFile, 0);
        // A failed rolling log tries again at each message, so it can be stopped; a file that
        // never opened leaves nothing to stop.
        EXPECT_EQ(window.FileStopLogging()->isEnabled(), c.rolling);
        library_->queueText(0, ".N1     H1 2 3\r\nM01AAB1234 one\x01");
        window.Timer1_Action();
        EXPECT_EQ(app.toldUser().size(), toldBefore + 1);
        EXPECT_EQ(window.outputLoggingStream, nullptr);
    }
    EXPECT_FALSE(unstick.hadToRead()) << "opening a log waited for a reader on a named pipe";
}

// At launch too: the listener who left the program to start its rolling log is told it did not.
TEST_F(MainWindowCommands, ARollingLogThatCannotOpenAtLaunchIsTold)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("missing");
    Window1& window = startWith([&missing](AppSettings& s) {
        s.prefsStartRollingLogOnLaunch = true;
        s.prefsRollingLogDirectory = missing;
    });
    EXPECT_EQ(window.outputLoggingStream, nullptr);
    const QStringList told = app_->model().toldUser().filter("cannot be opened for logging");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(missing) && told[0].contains("the rolling-log folder does not exist"))
        << told[0].toStdString();
}

TEST_F(MainWindowCommands, QuitClosesTheDecodeLog)
{
    Window1& window = start(1);
    QTemporaryDir folder;
    ASSERT_TRUE(window.StartLoggingToFile(folder.filePath("log.txt")));
    quitApp();
    EXPECT_EQ(window.outputLoggingStream, nullptr);
}

TEST_F(MainWindowCommands, ClosingTheMainWindowQuitsAndStopsNoStreamWhenNoneRuns)
{
    Window1& window = start(2);
    library_->reset();
    window.close();
    EXPECT_TRUE(app_->isQuitting());
    EXPECT_EQ(Window1::existing(), &window);
    EXPECT_EQ(Window1::instance(), &window);
    const QStringList calls = library_->calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), "CloseUdpAudioListener()");
    EXPECT_EQ(calls.filter("SendUdpCommand").size(), 0);
}

}  // namespace
