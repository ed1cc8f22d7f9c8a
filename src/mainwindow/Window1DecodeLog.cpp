// The main window's side of the decode log: the menu commands and the message road reach the one
// DecodeLog, and the window's logging properties mirror it for the menus and the status line.
#include "mainwindow/Window1.h"

#include "core/AppModel.h"

namespace ridod {

bool Window1::StartLoggingToFile(const QString& path)
{
    // A file that cannot be opened leaves no log open, and the user, who would otherwise take
    // the night's messages for kept, is told why.
    const bool opened = decodeLog_.StartLogging(path);
    SyncDecodeLogState();
    Event_EnableMenuItems();
    if (!opened)
        TellLogCannotOpen(path);
    return opened;
}

void Window1::TellLogCannotOpen(const QString& path)
{
    AppModel::instance().TellUser(
        QStringLiteral("\"%1\" cannot be opened for logging: %2.").arg(path, decodeLog_.openError()));
}

void Window1::WriteToLogFile(const QString& text)
{
    // The text goes out as given: the message road's log line already ends with its line end.
    ChangeDecodeLog([this, &text] { decodeLog_.WriteToLogFile(text); });
}

void Window1::LogDecodeLine(const QString& logLine)
{
    const AppModel& app = AppModel::instance();
    // A log whose file failed opens it again here, so one bad moment does not end the logging.
    ChangeDecodeLog([this, &app, &logLine] {
        decodeLog_.LogMessage(logLine, app.prefsRollingLogDirectory, app.prefsRollingLogHours);
    });
}

void Window1::ChangeDecodeLog(const std::function<void()>& change)
{
    const bool wasOpen = decodeLog_.isOpen();
    const bool hadFailed = decodeLog_.hasFailed();
    change();
    SyncDecodeLogState();
    // The logging items' shortcuts follow a log that failed or came back without a menu being opened.
    if (decodeLog_.isOpen() != wasOpen || decodeLog_.hasFailed() != hadFailed)
        Event_EnableMenuItems();
}

void Window1::CreateNewRollingLog()
{
    decodeLog_.StartRollingLog(AppModel::instance().prefsRollingLogDirectory);
    SyncDecodeLogState();
    Event_EnableMenuItems();
    // Told once, at the start; the failed log then tries again at each message, quietly, its
    // status line saying it failed.
    if (decodeLog_.hasFailed())
        TellLogCannotOpen(decodeLog_.loggingFile());
}

void Window1::CreateNewRollingLogIfNeeded()
{
    const AppModel& app = AppModel::instance();
    decodeLog_.CreateNewRollingLogIfNeeded(app.prefsRollingLogDirectory, app.prefsRollingLogHours);
    SyncDecodeLogState();
}

void Window1::CloseDecodeLog()
{
    decodeLog_.StopLogging();
    SyncDecodeLogState();
}

void Window1::SyncDecodeLogState()
{
    outputLoggingStream = decodeLog_.isOpen() ? &decodeLog_ : nullptr;
    loggingFile = decodeLog_.loggingFile();
    logTypeRolling = decodeLog_.logTypeRolling();
    rollingLogCreationTime = static_cast<double>(decodeLog_.rollingLogCreationTime());
    numMsgWrittenToLogFile = decodeLog_.numMsgWrittenToLogFile();
    bytesWrittenToLogFile = decodeLog_.bytesWrittenToLogFile();
}

}  // namespace ridod
