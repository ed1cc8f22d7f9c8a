// The settings window's events: filling the controls from the settings, choosing the rolling-log
// folder, showing the application-data folder, and storing the values at close or at quit.
#include "settings/WindowPreferences.h"

#include "core/AppModel.h"
#include "core/PreferencesFile.h"
#include "mainwindow/Window1.h"
#include "settings/RollingLogChoice.h"
#include "settings/SettingsNotice.h"
#include "ui/WindowServices.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <exception>

namespace ridod {

namespace {
QPointer<WindowPreferences>& theWindow()
{
    static QPointer<WindowPreferences> window;
    return window;
}
}  // namespace

WindowPreferences* WindowPreferences::instance()
{
    if (!theWindow())
        theWindow() = new WindowPreferences;
    return theWindow();
}

WindowPreferences* WindowPreferences::existing()
{
    return theWindow();
}

void WindowPreferences::StoreValuesAtQuit()
{
    if (storedAtQuit_)
        return;
    storedAtQuit_ = true;
    AppModel::instance().prefsUnoPlugin = checkBoxUnoPlugin_->isChecked();
    StoreValues();
}

WindowPreferences::WindowPreferences()
{
    setAttribute(Qt::WA_DeleteOnClose);
    chooseFolder_ = [this] { return QFileDialog::getExistingDirectory(this); };
    Layout();
    PopupMenuNumDecoders_Open();
    Event_Open();
    // At quit the values are stored without any SDR call: the main window has shut the link down.
    AppModel::instance().quitSequence().Register(QuitStep::SettingsWindowStore, this,
                                                 [this] { StoreValuesAtQuit(); });
}

void WindowPreferences::PopupMenuNumDecoders_Open()
{
    popupMenuNumDecoders_->clear();
    for (int64_t n = PreferencesFile::kMinNumDecoders; n <= PreferencesFile::kMaxNumDecoders; ++n)
        popupMenuNumDecoders_->addItem(QString::number(n));
}

void WindowPreferences::Event_Open()
{
    const AppModel& app = AppModel::instance();
    checkBoxUnoPlugin_->setChecked(app.prefsUnoPlugin);
    popupMenuNumDecoders_->setCurrentIndex(
        popupMenuNumDecoders_->findText(QString::number(app.prefsNumDecoders)));
    textFieldRollHours_->setText(QString::number(app.prefsRollingLogHours));
    labelRollingLogsDirectory_->setText(app.prefsRollingLogDirectory);
    checkBoxStartRollingLaunch_->setChecked(app.prefsStartRollingLogOnLaunch);
}

void WindowPreferences::PushButtonSetRollingLogsDirectory_Action()
{
    const QString chosen = chooseFolder_ ? chooseFolder_() : QString();
    if (chosen.isEmpty())
        return;
    const QString nativePath = QDir::toNativeSeparators(chosen);
    const settings::FolderVerdict verdict = settings::CheckRollingLogFolder(nativePath);
    if (verdict == settings::FolderVerdict::TooLong || verdict == settings::FolderVerdict::NotUtf8) {
        // Saving it cut, or as the text it was given as, would name another folder: the choice
        // is refused whole.
        settings::ShowSettingsNotice(this, settings::FolderVerdictText(verdict, nativePath));
        return;
    }
    labelRollingLogsDirectory_->setText(nativePath);
    AppModel::instance().prefsRollingLogDirectory = nativePath;
    if (verdict == settings::FolderVerdict::NotWritable)
        settings::ShowSettingsNotice(this, settings::FolderVerdictText(verdict, nativePath));
}

void WindowPreferences::PushButton1_Action()
{
    AppModel& app = AppModel::instance();
    // Shows the folder with its marker selected; both are made at start-up.
    mShowFile(app.vlxFolderPath() + "/" + AppModel::kMarkerFileName);
}

void WindowPreferences::closeEvent(QCloseEvent* event)
{
    // A closed window is gone: the next "Settings..." makes a new one, whatever the event loop
    // has still to delete.
    theWindow() = nullptr;
    event->accept();
    if (storedAtQuit_)
        return;  // the quit sequence has stored the values and shut the SDR link down already
    AppModel& app = AppModel::instance();
    const bool wasOn = app.prefsUnoPlugin;
    // Every value is stored before the SDR link is touched, so a failing link loses none of them.
    app.prefsUnoPlugin = checkBoxUnoPlugin_->isChecked();
    StoreValues();
    ApplyPluginMode(wasOn);
}

void WindowPreferences::StoreValues()
{
    AppModel& app = AppModel::instance();
    // A row is always selected (the setting is 1 to 16 when the window opens); without one the
    // setting stays as it was.
    if (popupMenuNumDecoders_->currentIndex() >= 0)
        app.prefsNumDecoders = popupMenuNumDecoders_->currentText().toLongLong();
    app.prefsRollingLogHours = settings::ReadRollHours(textFieldRollHours_->text());
    app.prefsStartRollingLogOnLaunch = checkBoxStartRollingLaunch_->isChecked();
}

void WindowPreferences::ApplyPluginMode(bool wasOn)
{
    Window1* mainWindow = Window1::existing();
    if (!mainWindow)
        return;
    const bool on = checkBoxUnoPlugin_->isChecked();
    try {
        // Ticked: the link and the listener are set up again at every close, changed or not.
        // Cleared: what plug-in mode opened is closed, once.
        if (on || wasOn)
            mainWindow->UseSDRunoPlugin(on);
        else
            mainWindow->EditUseSDRunoPlugin()->setChecked(false);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ridod: settings: %s\n", error.what());
        settings::ShowSettingsNotice(nullptr, QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace ridod
