// End to end across a real restart: a first run of the program (a child process, against the
// recording stand-in) chooses a rolling-log folder, ticks "Start rolling log on launch", adds the
// highlight word "DY083J" and ticks "Highlight Text", then quits. This run starts from the
// preferences it saved, with the real decoder library, and decodes the test recording.
#include "mainwindow/Window1.h"
#include "settings/WindowHighlightingText.h"
#include "settings/WindowPreferences.h"
#include "support/AppFixture.h"
#include "support/PrivateHome.h"
#include "support/StandInLibrary.h"
#include "support/TestRecording.h"
#include "ui/MainMenuBar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using namespace ridod;

namespace {

constexpr char kFirstRunVariable[] = "RIDOD_TEST_FIRST_RUN_HOME";
constexpr char kWord[] = "DY083J";
const QColor kHighlight(0, 160, 0);
constexpr int kChildLimitMs = 60000;
constexpr int kWaitLimitMs = 60000;
constexpr int kWaitStepMs = 50;

// The first run: it shares the second's folders, so the second reads what it saved.
class FirstRun : public AppFixture {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kFirstRunVariable))
            GTEST_SKIP() << "run only as the child of SettingsAcrossARestart";
        AppFixture::SetUp();
        const QString home = qEnvironmentVariable(kFirstRunVariable);
        UsePrivateHome(home);
        library_ = std::make_unique<StandInLibrary>();
    }
    std::unique_ptr<StandInLibrary> library_;
};

TEST_F(FirstRun, ChoosesTheSettings)
{
    App& app = startApp();
    app.model().prefsHighlightColor = kHighlight;

    ASSERT_TRUE(MainMenuBar::instance().Dispatch("EditSettings", 0, Window1::existing()));
    WindowPreferences& settingsWindow = *WindowPreferences::existing();
    const QString logs = qEnvironmentVariable(kFirstRunVariable) + "/logs";
    ASSERT_TRUE(QDir().mkpath(logs));
    settingsWindow.SetFolderChooser([logs] { return logs; });
    settingsWindow.PushButtonSetRollingLogsDirectory_Action();
    settingsWindow.CheckBoxStartRollingLaunch()->setChecked(true);
    settingsWindow.close();

    ASSERT_TRUE(MainMenuBar::instance().Dispatch("EditHighlightingWords", 0, Window1::existing()));
    WindowHighlightingText& words = *WindowHighlightingText::existing();
    QMenu menu;
    ASSERT_TRUE(words.ListboxSetup_ConstructContextualMenu(&menu, 5, 5));
    words.ListboxSetup_ContextualMenuAction(menu.actions().first());  // "Add"
    words.ListboxSetup()->item(0)->setText(kWord);
    words.CheckBoxHighlight()->setChecked(true);
    quitApp();
}

class SettingsAcrossARestart : public AppFixture {};

TEST_F(SettingsAcrossARestart, TheRollingLogAndTheHighlightWordApplyToTheDecodedRecording)
{
    if (!qEnvironmentVariableIsEmpty(kFirstRunVariable))
        GTEST_SKIP() << "the parent test";
    ASSERT_TRUE(QFileInfo(kTestRecording).isFile());
    QProcess firstRun;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFirstRunVariable, homePath());
    firstRun.setProcessEnvironment(environment);
    firstRun.setProcessChannelMode(QProcess::MergedChannels);
    // No application object exists yet in this run: the program is found through /proc.
    firstRun.start(QFileInfo("/proc/self/exe").canonicalFilePath(), {"--gtest_filter=FirstRun.*"});
    ASSERT_TRUE(firstRun.waitForFinished(kChildLimitMs));
    ASSERT_EQ(firstRun.exitCode(), 0) << firstRun.readAll().toStdString();

    ASSERT_TRUE(UseQuietSoundDevices(homePath()));
    DecoderLibrary::instance().load(QStringLiteral(RIDOD_BUILD_DIR "/lib/libplixlibtest.so"));
    App& app = startApp();
    Window1& window = *Window1::existing();
    ASSERT_TRUE(window.logTypeRolling);
    ASSERT_EQ(app.model().prefsHighlightWords, QStringList{kWord});

    window.combinedTextArea()->clear();
    window.DecodeAudioFile(kTestRecording);
    for (int waited = 0; waited < kWaitLimitMs && window.numMsgWrittenToLogFile < kTestRecordingMessages;
         waited += kWaitStepMs)
        QTest::qWait(kWaitStepMs);

    // One rolling log file in the chosen folder, holding the seven messages.
    const QFileInfoList files = QDir(homePath() + "/logs").entryInfoList({"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(window.loggingFile, files.first().absoluteFilePath());
    QFile log(files.first().absoluteFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList logged = FirstLines(QString::fromUtf8(log.readAll()).remove(u'\r'));
    ASSERT_EQ(logged.size(), kTestRecordingMessages);
    for (int m = 0; m < kTestRecordingMessages; ++m)
        EXPECT_TRUE(logged[m].startsWith(kTestRecordingAddresses[m])) << logged[m].toStdString();

    // Each message is shown whole in one style: the two with the word bold in the highlight
    // colour, no other.
    const QString shown = window.combinedTextArea()->toPlainText();
    QList<qsizetype> starts;
    for (const QString& address : kTestRecordingAddresses)
        starts.append(shown.indexOf(address, starts.isEmpty() ? 0 : starts.last() + 1));
    ASSERT_EQ(starts.size(), kTestRecordingMessages);
    ASSERT_FALSE(starts.contains(-1)) << shown.toStdString();
    starts.append(shown.size());
    int highlighted = 0;
    for (int m = 0; m < kTestRecordingMessages; ++m) {
        const bool hasWord = shown.mid(starts[m], starts[m + 1] - starts[m]).contains(kWord);
        highlighted += hasWord ? 1 : 0;
        QTextCursor cursor(window.combinedTextArea()->document());
        for (qsizetype at = starts[m] + 1; at < starts[m + 1]; ++at) {
            if (shown[at - 1].isSpace())
                continue;
            cursor.setPosition(static_cast<int>(at));
            const QTextCharFormat format = cursor.charFormat();
            EXPECT_EQ(format.fontWeight() == QFont::Bold, hasWord) << m << " at " << at;
            EXPECT_EQ(format.foreground().color() == kHighlight, hasWord) << m << " at " << at;
        }
    }
    EXPECT_EQ(highlighted, 2);
}

}  // namespace
