// The decode log: every shown message copied into a text file, either one file the user chose
// or a new rolling file every few UTC hours. Owned by the main window, which calls it for each
// message and shows its status line on every tick.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include "intake/UtcPeriods.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ridod::intake {

using UtcClock = std::function<QDateTime()>;

inline constexpr QStringView kLogSizePattern = u"###,###";

// "2024-03-05T14-00-00.txt": the start of the UTC hour of `time`.
QString RollingLogFileName(const QDateTime& time);
// Seconds since the epoch of the start of the UTC hour of `time`.
int64_t StartOfUtcHour(const QDateTime& time);

class DecodeLog {
public:
    // The clock gives the current time; by default the system's UTC time.
    explicit DecodeLog(UtcClock clock = {});
    ~DecodeLog();
    DecodeLog(const DecodeLog&) = delete;
    DecodeLog& operator=(const DecodeLog&) = delete;

    // "Start Logging...": closes any open log and appends to (or creates) the user's file;
    // counters restart at 0. False when the file cannot be opened: then nothing is logged.
    bool StartLogging(const QString& path);
    // "Stop Logging": closes the log; the counters and the file name stay for the record.
    void StopLogging();
    // "Start Rolling Log" and the start at launch.
    void StartRollingLog(const QString& folder);

    // Closes the open log and opens the file of the current UTC hour in `folder`. Nothing at
    // all happens when no folder is set. When the folder is missing or the file cannot be
    // opened, the log is left failed and the next message tries again.
    void CreateNewRollingLog(const QString& folder);
    // Opens the next rolling file once `hours` hours have passed since the current one's hour
    // began; never when hours is below 1.
    void CreateNewRollingLogIfNeeded(const QString& folder, int64_t hours);

    // Writes one text unchanged. Counts it only when it reached the file; a failed write
    // drops the file and leaves the log failed. A file no longer at its path (removed, or its
    // folder removed or renamed) counts as a failed write: the lines would go nowhere.
    // A write cut short (a full disk) leaves no part of the text: the file is cut back to
    // where the text began, and where even that fails the next text to reach that file
    // starts with a line end, so that it is not joined to the half line.
    bool WriteToLogFile(const QString& text);

    // Drops an open file that is no longer at its path and leaves the log failed, so that the
    // status says so without waiting for the next message. True when that happened.
    bool DropFileGoneFromItsPath();

    // What happens to the log line of each shown message: a failed log tries to open its file
    // again, a rolling log checks for its next file, then the line is written.
    void LogMessage(const QString& logLine, const QString& rollingFolder, int64_t rollingHours);

    // Why the last file that was to be opened could not be, in the system's words, or "not a
    // regular file" for a named pipe, a device or a socket, which are never logged to; empty
    // after a file opened.
    const QString& openError() const { return openError_; }

    bool isOpen() const { return stream_ != nullptr; }
    bool hasFailed() const { return failed_; }
    bool logTypeRolling() const { return logTypeRolling_; }
    const QString& loggingFile() const { return loggingFile_; }
    int64_t rollingLogCreationTime() const { return rollingLogCreationTime_; }
    int64_t numMsgWrittenToLogFile() const { return numMsgWrittenToLogFile_; }
    int64_t bytesWrittenToLogFile() const { return bytesWrittenToLogFile_; }

    // "Logging to NAME 3 messages, 1 kB", "Logging to NAME failed", or "" when not logging.
    QString StatusLine() const;

private:
    enum class Target { None, UserFile, Rolling };

    // Which file on which device: what stays the same for one file whatever its name.
    struct FileIdentity {
        uint64_t device = 0;
        uint64_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    bool OpenForAppend(const QString& path);
    bool OpenFileIsStillAtItsPath() const;
    // Takes back whatever part of a failed write reached the open file. False when part of it
    // may still be there.
    bool CutBackTo(int64_t size);
    void DropStream();
    QDateTime Now() const;

    UtcClock clock_;
    std::unique_ptr<QFile> stream_;
    FileIdentity openFile_;
    // The file that ends in half a message it could not be cut back from.
    std::optional<FileIdentity> endsInHalfLine_;
    Target target_ = Target::None;
    bool failed_ = false;
    bool logTypeRolling_ = false;
    // The file logged to; an open file was opened by this name.
    QString loggingFile_;
    QString openError_;
    int64_t rollingLogCreationTime_ = 0;
    int64_t numMsgWrittenToLogFile_ = 0;
    int64_t bytesWrittenToLogFile_ = 0;
};

}  // namespace ridod::intake
