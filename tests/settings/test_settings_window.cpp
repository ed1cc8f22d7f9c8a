// The settings window against the recording stand-in library: what it shows, what it stores at
// close and at quit, the rolling-log folder's checks, and a new number of decoders after a restart.
#include "ui/MainMenuBar.h"
#include "mainwindow/MainWindowFixture.h"
#include "settings/RollingLogChoice.h"
#include "SettingsNotices.h"
#include "settings/SettingsNotice.h"
#include "settings/WindowPreferences.h"
#include "support/RawNamedFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace ridod;

namespace {

// Keeps only the calls that reach the SDR link: each command sent with SendUdpCommand and each
// call whose text contains UdpAudioListener, whether it creates or closes the listener. The kept
// calls stay in the order they were recorded.
QStringList SdrCalls(const QStringList& calls)
{
    QStringList sdr;
    for (const QString& call : calls)
        if (call.startsWith("SendUdpCommand") || call.contains("UdpAudioListener"))
            sdr.append(call);
    return sdr;
}

class SettingsWindow : public MainWindowFixture {
protected:
    // Opens the window the way the menu does, by dispatching "EditSettings" to the main window. It
    // returns whatever window WindowPreferences::existing reports afterwards, so a second call
    // while the window is open gives back the same window.
    WindowPreferences& open()
    {
        EXPECT_TRUE(MainMenuBar::instance().Dispatch("EditSettings", 0, Window1::existing()));
        return *WindowPreferences::existing();
    }
};

// On a first start the plug-in box is clear, there is one decoder, the hours field reads "0", no
// folder is set and logging does not start at launch. The decoder menu offers 1 to 16 in order.
TEST_F(SettingsWindow, OpensWithTheFirstStartValues)
{
    startWith();
    WindowPreferences& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Settings");
    EXPECT_FALSE(w.CheckBoxUnoPlugin()->isChecked());
    EXPECT_EQ(w.PopupMenuNumDecoders()->currentText(), "1");
    EXPECT_EQ(w.TextFieldRollHours()->text(), "0");
    EXPECT_EQ(w.LabelRollingLogsDirectory()->text(), "");
    EXPECT_FALSE(w.CheckBoxStartRollingLaunch()->isChecked());
    QStringList rows;
    for (int i = 0; i < w.PopupMenuNumDecoders()->count(); ++i)
        rows.append(w.PopupMenuNumDecoders()->itemText(i));
    EXPECT_EQ(rows, QString("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16").split(' '));

    // "Settings..." again brings the same window, edits intact.
    w.TextFieldRollHours()->setText("5");
    EXPECT_EQ(&open(), &w);
    EXPECT_EQ(w.TextFieldRollHours()->text(), "5");
}

// Stored values are shown as they are: the negative hours appear as "-3", with no limit applied
// when the window opens.
TEST_F(SettingsWindow, ShowsTheStoredValues)
{
    startWith([](AppSettings& s) {
        s.prefsNumDecoders = 12;
        s.prefsRollingLogHours = -3;
        s.prefsRollingLogDirectory = "/var/log/ridod";
        s.prefsStartRollingLogOnLaunch = true;
    });
    WindowPreferences& w = open();
    EXPECT_EQ(w.PopupMenuNumDecoders()->currentText(), "12");
    EXPECT_EQ(w.TextFieldRollHours()->text(), "-3");
    EXPECT_EQ(w.LabelRollingLogsDirectory()->text(), "/var/log/ridod");
    EXPECT_TRUE(w.CheckBoxStartRollingLaunch()->isChecked());
}

// Closing stores the chosen count and ends the window. The page count changes only when the app
// starts again, and then there is one tab per decoder plus "Combined", so 3 decoders give 4 tabs.
TEST_F(SettingsWindow, ThreeDecodersChosenGiveThreePagesAfterARestart)
{
    startWith();
    WindowPreferences& w = open();
    w.PopupMenuNumDecoders()->setCurrentIndex(w.PopupMenuNumDecoders()->findText("3"));
    w.close();
    EXPECT_EQ(WindowPreferences::existing(), nullptr);
    EXPECT_EQ(app_->model().prefsNumDecoders, 3);
    // The running window keeps its pages until the next start.
    EXPECT_EQ(Window1::existing()->numberDecoders, 1);
    restartApp();
    EXPECT_EQ(Window1::existing()->numberDecoders, 3);
    EXPECT_EQ(Window1::existing()->TabPanel1()->count(), 4);  // three decoders and "Combined"
}

// The hours field keeps the leading number, truncated toward zero: "2.9" gives 2 and "-2.9" gives
// -2, not -3. Text with no number, or an empty field, gives 0, and a very large number is held at
// settings::kMaxRollingLogHours.
TEST_F(SettingsWindow, HoursAreTheTypedLeadingNumberTruncatedAndHeld)
{
    startWith();
    const struct {
        const char* typed;
        int64_t stored;
    } cases[] = {{"2.9", 2}, {"-2.9", -2}, {"abc", 0},
                 {"", 0},    {"6", 6},     {"1000000", settings::kMaxRollingLogHours}};
    // Each case opens the window again, because close ends it.
    for (const auto& c : cases) {
        WindowPreferences& w = open();
        w.TextFieldRollHours()->setText(c.typed);
        w.close();
        EXPECT_EQ(app_->model().prefsRollingLogHours, c.stored) << c.typed;
    }
}

// With the plug-in box clear, closing stores the other values, here start-on-launch. It sends no
// command, creates or closes no listener, and leaves the menu item unticked.
TEST_F(SettingsWindow, ClosingWithThePluginBoxClearTouchesNoLink)
{
    startWith();
    WindowPreferences& w = open();
    w.CheckBoxStartRollingLaunch()->setChecked(true);
    // Forgets the calls made at start-up so that only the calls made by the close are checked.
    library_->reset();
    w.close();
    EXPECT_TRUE(SdrCalls(library_->calls()).isEmpty());
    EXPECT_FALSE(app_->model().prefsUnoPlugin);
    EXPECT_FALSE(Window1::existing()->EditUseSDRunoPlugin()->isChecked());
    EXPECT_TRUE(app_->model().prefsStartRollingLogOnLaunch);
}

TEST_F(SettingsWindow, AChosenFolderIsStoredAtOnceATooLongOneRefusedAnUnwritableOneWarnedAbout)
{
    startWith();
    WindowPreferences& w = open();
    QTemporaryDir logs;
    QString answer = logs.path();
    // The chooser returns `answer`, which is captured by reference, so each later change to
    // `answer` sets what the next button press gets.
    w.SetFolderChooser([&answer] { return answer; });

    w.PushButtonSetRollingLogsDirectory_Action();
    // The folder is stored as soon as it is chosen, before the window closes, written with native
    // separators.
    EXPECT_EQ(app_->model().prefsRollingLogDirectory, QDir::toNativeSeparators(logs.path()));
    EXPECT_EQ(w.LabelRollingLogsDirectory()->text(), app_->model().prefsRollingLogDirectory);
    EXPECT_TRUE(Notices().isEmpty());

    // Cancelled: nothing changes.
    answer.clear();
    w.PushButtonSetRollingLogsDirectory_Action();
    EXPECT_EQ(app_->model().prefsRollingLogDirectory, QDir::toNativeSeparators(logs.path()));

    // Longer than the preferences file can hold: refused with a message, nothing cut.
    answer = logs.path() + "/" + QString(PreferencesFile::kMaxStringBytes, u'd');
    w.PushButtonSetRollingLogsDirectory_Action();
    EXPECT_EQ(app_->model().prefsRollingLogDirectory, QDir::toNativeSeparators(logs.path()));
    EXPECT_EQ(w.LabelRollingLogsDirectory()->text(), app_->model().prefsRollingLogDirectory);
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices().first()->text().contains("longer than the settings can keep"));
    // Closes the notice so that the next step's count of one refers only to the new notice.
    Notices().first()->close();

    // Not a folder the program can write in: kept, with a warning.
    answer = logs.filePath("no-such-folder");
    w.PushButtonSetRollingLogsDirectory_Action();
    EXPECT_EQ(app_->model().prefsRollingLogDirectory, QDir::toNativeSeparators(answer));
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices().first()->text().contains("cannot write"));
    // Plain text makes the notice show the path literally, never read as rich text.
    EXPECT_EQ(Notices().first()->textFormat(), Qt::PlainText);
}

// A folder whose name is not UTF-8 comes back from the dialog as a path to another folder: it is
// refused with a message, where it used to be stored and every log then failed.
TEST_F(SettingsWindow, AFolderWhoseNameIsNotUtf8IsRefused)
{
    startWith();
    WindowPreferences& w = open();
    QTemporaryDir logs;
    const QByteArray raw = QFile::encodeName(logs.path()) + "/r\xe9sum\xe9";
    RawNamedFolder badlyNamed(raw);
    ASSERT_TRUE(badlyNamed.made());
    // First stores a good folder, so the refused path can be checked against a known stored value.
    QString answer = logs.path();
    w.SetFolderChooser([&answer] { return answer; });
    w.PushButtonSetRollingLogsDirectory_Action();
    ASSERT_EQ(app_->model().prefsRollingLogDirectory, QDir::toNativeSeparators(logs.path()));

    // Stands in for the dialog's answer: the raw bytes decoded as a file name.
    answer = QFile::decodeName(raw);
    w.PushButtonSetRollingLogsDirectory_Action();
    EXPECT_EQ(app_->model().prefsRollingLogDirectory, QDir::toNativeSeparators(logs.path()));
    EXPECT_EQ(w.LabelRollingLogsDirectory()->text(), app_->model().prefsRollingLogDirectory);
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices().first()->text().contains("UTF-8"));

    // Nothing is left behind: QTemporaryDir cannot remove the name that is not UTF-8 itself.
    EXPECT_TRUE(badlyNamed.remove());
    EXPECT_TRUE(logs.remove()) << "left in " << logs.path().toStdString();
}

TEST_F(SettingsWindow, QuittingWithTheWindowOpenStoresItsValuesWithoutAnySdrCall)
{
    startWith();
    WindowPreferences& w = open();
    w.CheckBoxUnoPlugin()->setChecked(true);
    w.PopupMenuNumDecoders()->setCurrentIndex(w.PopupMenuNumDecoders()->findText("5"));
    w.TextFieldRollHours()->setText("4");
    w.CheckBoxStartRollingLaunch()->setChecked(true);
    library_->reset();
    // Quitting stores the window's values even though the plug-in box is ticked. Neither the quit
    // nor the later close sends "vrxct" or creates the listener.
    quitApp();
    // Closing the window after the quit step makes no SDR call either.
    ASSERT_NE(WindowPreferences::existing(), nullptr) << "the window is gone before it could be closed";
    WindowPreferences::existing()->close();
    EXPECT_TRUE(SdrCalls(library_->calls()).filter("vrxct").isEmpty())
        << library_->calls().join('\n').toStdString();
    EXPECT_FALSE(library_->calls().contains("CreateUdpAudioListener(58286, 0)"));

    // Reads the file written at quit into fresh settings, so the checks see only what was saved.
    AppSettings saved;
    PreferencesFile::read(PreferencesFile::defaultPath(), saved);
    EXPECT_TRUE(saved.prefsUnoPlugin);
    EXPECT_EQ(saved.prefsNumDecoders, 5);
    EXPECT_EQ(saved.prefsRollingLogHours, 4);
    EXPECT_TRUE(saved.prefsStartRollingLogOnLaunch);
}

}  // namespace
