// The decode log: a file the user chose or a rolling file per period in the rolling-log folder,
// always appended to and flushed after every message so nothing is lost if the program stops.
#include "mainwindow/Window1.h"

#include "core/App.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr char kRollingLogNamePattern[] = "yyyy-MM-dd'T'HH-mm-ss'.txt'";
constexpr int64_t kSecondsPerHour = 3600;
constexpr char kLogLineEnd[] = "\n";

std::unique_ptr<QFile> OpenForAppending(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return nullptr;
    return file;
}
}  // namespace

bool Window1::StartLoggingToFile(const QString& path) {
    // A file that cannot be opened leaves no log open and says nothing.
    if (auto file = OpenForAppending(path)) {
        outputLoggingStream = std::move(file);
        loggingFile = path;
    }
    logTypeRolling = false;
    numMsgWrittenToLogFile = 0;
    bytesWrittenToLogFile = 0;
    Event_EnableMenuItems();
    return outputLoggingStream != nullptr;
}

void Window1::WriteToLogFile(const QString& text) {
    if (logTypeRolling)
        CreateNewRollingLogIfNeeded();
    if (!outputLoggingStream)
        return;
    const QByteArray bytes = (text + kLogLineEnd).toUtf8();
    if (outputLoggingStream->write(bytes) != bytes.size() || !outputLoggingStream->flush())
        return;
    ++numMsgWrittenToLogFile;
    bytesWrittenToLogFile += text.size();
}

void Window1::CreateNewRollingLog() {
    const App& app = *App::instance();
    if (app.prefsRollingLogDirectory.isEmpty())
        return;
    CloseDecodeLog();
    QDateTime hour = QDateTime::currentDateTimeUtc();
    hour.setTime(QTime(hour.time().hour(), 0, 0));
    const QDir folder(app.prefsRollingLogDirectory);
    if (folder.exists()) {
        const QString path = folder.filePath(hour.toString(kRollingLogNamePattern));
        if (auto file = OpenForAppending(path)) {
            outputLoggingStream = std::move(file);
            loggingFile = path;
            rollingLogCreationTime = static_cast<double>(hour.toSecsSinceEpoch());
        }
    }
    numMsgWrittenToLogFile = 0;
    bytesWrittenToLogFile = 0;
    Event_EnableMenuItems();
}

void Window1::CreateNewRollingLogIfNeeded() {
    const int64_t hours = App::instance()->prefsRollingLogHours;
    if (hours < 1)
        return;
    const double now = static_cast<double>(QDateTime::currentSecsSinceEpoch());
    if (now - rollingLogCreationTime >= static_cast<double>(hours * kSecondsPerHour))
        CreateNewRollingLog();
}
