#include "intake/DecodeLog.h"

#include "common/NumberFormat.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ridod::intake {
namespace {

constexpr QLatin1StringView kNotARegularFile("not a regular file");

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Characters, not UTF-16 units: a character outside the basic plane counts once.
int64_t CharacterCount(const QString& text)
{
    int64_t n = text.size();
    for (QChar c : text)
        if (c.isLowSurrogate())
            --n;
    return n;
}

}  // namespace

QString RollingLogFileName(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    const QDate d = utc.date();
    return QString::asprintf("%04d-%02d-%02dT%02d-00-00.txt", d.year(), d.month(), d.day(),
                             utc.time().hour());
}

int64_t StartOfUtcHour(const QDateTime& time)
{
    return StartOfUtcPeriod(time, kSecondsPerHour);
}

DecodeLog::DecodeLog(UtcClock clock)
    : clock_(std::move(clock))
{}

DecodeLog::~DecodeLog() = default;

QDateTime DecodeLog::Now() const
{
    return clock_ ? clock_().toUTC() : QDateTime::currentDateTimeUtc();
}

bool DecodeLog::OpenForAppend(const QString& path)
{
    // Opened without waiting: a named pipe with no reader would hold the open, and with it the
    // program, until one came. What was opened is then judged, not the path beforehand, so that
    // nothing can be put in the file's place in between.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A pipe without a reader, a socket or a device with nothing behind it.
        openError_ = errno == ENXIO ? QString(kNotARegularFile) : SystemReason(errno);
        return false;
    }
    const auto refuse = [this, fd](QString why) {
        openError_ = std::move(why);
        ::close(fd);
        return false;
    };
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return refuse(SystemReason(errno));
    if (!S_ISREG(opened.st_mode))
        return refuse(kNotARegularFile);
    // Writes to a regular file wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // Unbuffered: the bytes of a write that fails must not stay behind, to be written at close
    // or later after the file has been cut back.
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle))
        return refuse(file->errorString());
    openError_.clear();
    openFile_ = {static_cast<uint64_t>(opened.st_dev), static_cast<uint64_t>(opened.st_ino)};
    stream_ = std::move(file);
    return true;
}

bool DecodeLog::OpenFileIsStillAtItsPath() const
{
    struct stat atPath {};
    // The open file was opened by the log's file name (the file itself knows only its descriptor).
    if (::stat(QFile::encodeName(loggingFile_).constData(), &atPath) != 0)
        return false;
    return FileIdentity{static_cast<uint64_t>(atPath.st_dev), static_cast<uint64_t>(atPath.st_ino)} ==
           openFile_;
}

bool DecodeLog::CutBackTo(int64_t size)
{
    struct stat now {};
    if (size < 0 || ::fstat(stream_->handle(), &now) != 0)
        return false;
    return now.st_size == size || ::ftruncate(stream_->handle(), static_cast<off_t>(size)) == 0;
}

bool DecodeLog::DropFileGoneFromItsPath()
{
    if (!stream_ || OpenFileIsStillAtItsPath())
        return false;
    DropStream();
    failed_ = true;
    return true;
}

void DecodeLog::DropStream()
{
    if (stream_)
        stream_->close();
    stream_.reset();
}

bool DecodeLog::StartLogging(const QString& path)
{
    DropStream();
    target_ = Target::None;
    failed_ = false;
    logTypeRolling_ = false;
    numMsgWrittenToLogFile_ = 0;
    bytesWrittenToLogFile_ = 0;
    if (path.isEmpty()) {
        openError_ = QStringLiteral("no file was named");
        return false;
    }
    if (!OpenForAppend(path))
        return false;
    loggingFile_ = path;
    target_ = Target::UserFile;
    return true;
}

void DecodeLog::StopLogging()
{
    DropStream();
    target_ = Target::None;
    failed_ = false;
}

void DecodeLog::StartRollingLog(const QString& folder)
{
    logTypeRolling_ = true;
    CreateNewRollingLog(folder);
}

void DecodeLog::CreateNewRollingLog(const QString& folder)
{
    if (folder.isEmpty())
        return;
    DropStream();
    const QDateTime now = Now();
    const int64_t hourStart = StartOfUtcHour(now);
    const QString path = QDir(folder).filePath(RollingLogFileName(now));
    target_ = Target::Rolling;
    logTypeRolling_ = true;
    loggingFile_ = path;
    numMsgWrittenToLogFile_ = 0;
    bytesWrittenToLogFile_ = 0;
    if (const QFileInfo folderInfo(folder); folderInfo.isDir()) {
        failed_ = !OpenForAppend(path);
    } else {
        openError_ = folderInfo.exists() ? QStringLiteral("the rolling-log folder is not a folder")
                                         : QStringLiteral("the rolling-log folder does not exist");
        failed_ = true;
    }
    if (!failed_)
        rollingLogCreationTime_ = hourStart;
}

void DecodeLog::CreateNewRollingLogIfNeeded(const QString& folder, int64_t hours)
{
    if (hours < 1)
        return;
    // Whole hours since the current file's hour began, so that no period, however long,
    // overflows; a clock set back gives 0 or less and waits.
    const int64_t hoursPassed = (Now().toSecsSinceEpoch() - rollingLogCreationTime_) / kSecondsPerHour;
    if (hoursPassed >= hours)
        CreateNewRollingLog(folder);
}

bool DecodeLog::WriteToLogFile(const QString& text)
{
    if (!stream_ || DropFileGoneFromItsPath())
        return false;
    const bool afterHalfLine = endsInHalfLine_ == openFile_;
    const QByteArray bytes = (afterHalfLine ? QByteArray("\n") : QByteArray()) + text.toUtf8();
    // The file is open for appending: the text begins at its present end.
    struct stat before {};
    const int64_t sizeBefore = ::fstat(stream_->handle(), &before) == 0 ? before.st_size : -1;
    // Written straight through, so that a full disk or a vanished file shows at this message.
    if (stream_->write(bytes) != bytes.size()) {
        if (!CutBackTo(sizeBefore))
            endsInHalfLine_ = openFile_;
        DropStream();
        failed_ = true;
        return false;
    }
    if (afterHalfLine)
        endsInHalfLine_.reset();
    ++numMsgWrittenToLogFile_;
    bytesWrittenToLogFile_ += CharacterCount(text);
    return true;
}

void DecodeLog::LogMessage(const QString& logLine, const QString& rollingFolder, int64_t rollingHours)
{
    switch (target_) {
    case Target::None:
        return;
    case Target::UserFile:
        if (!stream_ && !OpenForAppend(loggingFile_))
            return;
        failed_ = false;
        break;
    case Target::Rolling:
        if (!stream_)
            CreateNewRollingLog(rollingFolder);
        else
            CreateNewRollingLogIfNeeded(rollingFolder, rollingHours);
        break;
    }
    WriteToLogFile(logLine);
}

QString DecodeLog::StatusLine() const
{
    const QString name = QFileInfo(loggingFile_).fileName();
    if (stream_) {
        // One arg() call, so a "%1" inside a file name is never taken for a place holder.
        return QStringLiteral("Logging to %1 %2 messages, %3 kB")
            .arg(name, QString::number(numMsgWrittenToLogFile_),
                 FormatNumber(static_cast<double>(bytesWrittenToLogFile_) / 1000.0, kLogSizePattern));
    }
    if (failed_)
        return QStringLiteral("Logging to %1 failed").arg(name);
    return {};
}

}  // namespace ridod::intake
