// The application object's small services: time offset, scrolling, the ignore list, tooltips,
// the application-data folder and the diagnostic sinks.
#include "core/App.h"

#include "intake/IntakeFiles.h"

#include <QCursor>
#include <QDateTime>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolTip>
#include <QUrl>

namespace ridod {

namespace {
// Tooltips sit just below the pointer.
constexpr int kToolTipOffsetY = 20;
}  // namespace

void App::SetUTCOffset()
{
    // Whole hours, truncated toward zero: +5:30 gives 5, -3:30 gives -3.
    utcOffset = QDateTime::currentDateTime().offsetFromUtc() / 3600;
}

void App::ScrollTextAreaToEnd(QTextEdit* area) const
{
    if (!area)
        return;
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->maximum());
}

bool App::ShouldWeIgnoreMsgType(const QString& label) const
{
    return msgTypesToIgnore.contains(label);
}

void App::MyShowToolTip(const QString& text)
{
    if (prefsHideTooltips)
        return;
    QToolTip::showText(QCursor::pos() + QPoint(0, kToolTipOffsetY), text);
}

QString App::vlxFolderPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
           ridod::intake::kAppDataFolderName.toString();
}

void App::CreateVlxFolderIfNeeded()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty())
        return;
    const QString folder = vlxFolderPath();
    if (!QDir().mkpath(folder))
        return;  // not writable: start-up goes on without it
    QFile marker(folder + "/" + kMarkerFileName);
    if (marker.exists())
        return;
    if (marker.open(QIODevice::WriteOnly | QIODevice::Text))
        marker.write("temp\n");
}

void App::mShowFile(const QString& path)
{
    // Ask the desktop's file manager to show the item selected; failing that, open its folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
    const QString folder = QFileInfo(absolute).absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, folder] {
        if (watcher->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        watcher->deleteLater();
    });
}

void App::CheckForTheLatestVersion()
{
    // The update check is not built yet.
}

void App::WriteToSyslogWindow(const QString&) {}

void App::WriteDebugMessage(const QString&) {}

}  // namespace ridod
