// Decode logs: the user's file, rolling files named from the UTC hour, counting, failures.
#include "intake/DecodeLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"
#include "support/PipeReaderIfStuck.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ridod::intake;

QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(IntakeRollingLogFileName, NamedFromTheStartOfTheUtcHour)
{
    struct Case {
        QDateTime time;
        const char* name;
    };
    const Case cases[] = {
        {Utc(2024, 3, 5, 14, 37), "2024-03-05T14-00-00.txt"},
        {Utc(2024, 12, 31, 23, 40), "2024-12-31T23-00-00.txt"},
        {Utc(2025, 1, 1, 0, 0), "2025-01-01T00-00-00.txt"},
        {Utc(999, 1, 2, 3, 59, 59), "0999-01-02T03-00-00.txt"},
        // A local time is named by its UTC hour: 00:30 at UTC+5:30 is 19:00 UTC the day before.
        {QDateTime(QDate(2024, 1, 1), QTime(0, 30), QTimeZone(5 * 3600 + 1800)), "2023-12-31T19-00-00.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RollingLogFileName(c.time), QString::fromLatin1(c.name));
    EXPECT_EQ(StartOfUtcHour(Utc(2024, 3, 5, 14, 37, 12)), Utc(2024, 3, 5, 14, 0).toSecsSinceEpoch());
    EXPECT_EQ(StartOfUtcHour(Utc(1969, 12, 31, 23, 30)), -3600);
}

class IntakeDecodeLogTest : public ::testing::Test {
protected:
    IntakeDecodeLogTest()
        : log([this] { return now; })
    {}
    QString Folder() const { return dir.path(); }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QDateTime now = Utc(2024, 12, 31, 23, 40);
    DecodeLog log;
};

TEST_F(IntakeDecodeLogTest, RollsOverAcrossTheYearBoundary)
{
    log.StartRollingLog(Folder());
    ASSERT_TRUE(log.isOpen());
    EXPECT_EQ(log.rollingLogCreationTime(), Utc(2024, 12, 31, 23, 0).toSecsSinceEpoch());
    log.LogMessage(u"one\n"_qs, Folder(), 1);
    now = Utc(2024, 12, 31, 23, 59, 59);
    log.LogMessage(u"two\n"_qs, Folder(), 1);
    now = Utc(2025, 1, 1, 0, 0, 1);
    log.LogMessage(u"three\n"_qs, Folder(), 1);

    EXPECT_EQ(ReadAll(File("2024-12-31T23-00-00.txt")), "one\ntwo\n");
    EXPECT_EQ(ReadAll(File("2025-01-01T00-00-00.txt")), "three\n");
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 1);  // counters restart with each file
}

TEST_F(IntakeDecodeLogTest, PeriodCountsFromTheStartOfTheHourAndQuietHoursMakeNoFiles)
{
    now = Utc(2024, 3, 5, 14, 37);
    log.StartRollingLog(Folder());
    now = Utc(2024, 3, 5, 16, 59, 59);
    log.LogMessage(u"a\n"_qs, Folder(), 3);
    now = Utc(2024, 3, 5, 18, 5);  // due at 17:00; first message after that opens 18:00
    log.LogMessage(u"b\n"_qs, Folder(), 3);
    now = Utc(2024, 3, 5, 20, 59);
    log.LogMessage(u"c\n"_qs, Folder(), 3);
    now = Utc(2024, 3, 5, 21, 0);
    log.LogMessage(u"d\n"_qs, Folder(), 3);

    EXPECT_EQ(ReadAll(File("2024-03-05T14-00-00.txt")), "a\n");
    EXPECT_EQ(ReadAll(File("2024-03-05T18-00-00.txt")), "b\nc\n");
    EXPECT_EQ(ReadAll(File("2024-03-05T21-00-00.txt")), "d\n");
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 3);
}

TEST_F(IntakeDecodeLogTest, PeriodBelowOneNeverRolls)
{
    log.StartRollingLog(Folder());
    now = now.addDays(30);
    log.LogMessage(u"late\n"_qs, Folder(), 0);
    EXPECT_EQ(ReadAll(File("2024-12-31T23-00-00.txt")), "late\n");
}

TEST_F(IntakeDecodeLogTest, PeriodTooLongToReachNeverRolls)
{
    log.StartRollingLog(Folder());
    log.LogMessage(u"early\n"_qs, Folder(), INT64_MAX);
    now = now.addYears(50);
    log.LogMessage(u"late\n"_qs, Folder(), INT64_MAX);
    EXPECT_EQ(ReadAll(File("2024-12-31T23-00-00.txt")), "early\nlate\n");
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);
}

TEST_F(IntakeDecodeLogTest, RestartInTheSameHourAppends)
{
    log.StartRollingLog(Folder());
    log.LogMessage(u"first\n"_qs, Folder(), 1);
    log.StopLogging();
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 1);  // stopping keeps the counters
    EXPECT_EQ(log.StatusLine(), "");
    log.StartRollingLog(Folder());
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 0);  // a new start resets them
    log.LogMessage(u"second\n"_qs, Folder(), 1);
    EXPECT_EQ(ReadAll(File("2024-12-31T23-00-00.txt")), "first\nsecond\n");
}

TEST_F(IntakeDecodeLogTest, CountsCharactersNotBytes)
{
    ASSERT_TRUE(log.StartLogging(File("mine.txt")));
    log.LogMessage(u"0123456789\r\n"_qs, Folder(), 1);
    EXPECT_EQ(log.bytesWrittenToLogFile(), 12);
    log.LogMessage(u"\u00E9\n"_qs, Folder(), 1);
    EXPECT_EQ(log.bytesWrittenToLogFile(), 14);
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 2);
    EXPECT_EQ(ReadAll(File("mine.txt")), "0123456789\r\n\xC3\xA9\n");
    EXPECT_EQ(log.StatusLine(), "Logging to mine.txt 2 messages, 0 kB");
}

TEST_F(IntakeDecodeLogTest, UserFileIsAppendedNeverTruncated)
{
    {
        QFile f(File("old.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\n");
    }
    ASSERT_TRUE(log.StartLogging(File("old.txt")));
    EXPECT_FALSE(log.logTypeRolling());
    log.LogMessage(QString(1500, u'x') + u'\n', Folder(), 1);
    EXPECT_EQ(ReadAll(File("old.txt")), "kept\n" + QByteArray(1500, 'x') + "\n");
    EXPECT_EQ(log.StatusLine(), "Logging to old.txt 1 messages, 2 kB");
}

TEST_F(IntakeDecodeLogTest, NoFolderSetChangesNothing)
{
    ASSERT_TRUE(log.StartLogging(File("mine.txt")));
    log.LogMessage(u"a\n"_qs, Folder(), 1);
    log.StartRollingLog(QString());
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 1);
    EXPECT_EQ(log.loggingFile(), File("mine.txt"));
}

TEST_F(IntakeDecodeLogTest, MissingFolderIsReportedAndRetriedAtTheNextMessage)
{
    const QString folder = dir.filePath(u"later"_qs);
    log.StartRollingLog(folder);
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(log.hasFailed());
    EXPECT_EQ(log.StatusLine(), "Logging to 2024-12-31T23-00-00.txt failed");

    log.LogMessage(u"lost\n"_qs, folder, 1);
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 0);  // nothing written, nothing counted

    ASSERT_TRUE(QDir().mkpath(folder));
    log.LogMessage(u"kept\n"_qs, folder, 1);
    EXPECT_TRUE(log.isOpen());
    EXPECT_FALSE(log.hasFailed());
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 1);
    EXPECT_EQ(ReadAll(QDir(folder).filePath(u"2024-12-31T23-00-00.txt"_qs)), "kept\n");
}

// The file open for writing vanishes from its path: its lines would go into a deleted file.
TEST_F(IntakeDecodeLogTest, AFileGoneFromItsPathIsAFailedWriteAndIsRetried)
{
    const QString folder = dir.filePath(u"rolling"_qs);
    const QString file = QDir(folder).filePath(u"2024-12-31T23-00-00.txt"_qs);
    struct Case {
        const char* name;
        std::function<void()> takeAway;
        bool noticedAtTheTick;  // else at the next message
    };
    const Case cases[] = {
        {"folder removed, next message", [&] { QDir(folder).removeRecursively(); }, false},
        {"folder removed, tick", [&] { QDir(folder).removeRecursively(); }, true},
        {"folder renamed", [&] { QDir().rename(folder, folder + u".old"_qs); }, false},
        {"file removed", [&] { QFile::remove(file); }, true},
        // Another file now stands at the path: not the one the lines would go into.
        {"file replaced",
         [&] {
             QFile::remove(file);
             QFile f(file);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << "the new file was not made";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir(folder + u".old"_qs).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        log.StartRollingLog(folder);
        log.LogMessage(u"first\n"_qs, folder, 1);
        ASSERT_EQ(log.numMsgWrittenToLogFile(), 1);
        EXPECT_FALSE(log.DropFileGoneFromItsPath()) << "still there";

        c.takeAway();
        if (c.noticedAtTheTick)
            EXPECT_TRUE(log.DropFileGoneFromItsPath());
        else
            log.LogMessage(u"second\n"_qs, folder, 1);
        EXPECT_FALSE(log.isOpen());
        EXPECT_EQ(log.StatusLine(), "Logging to 2024-12-31T23-00-00.txt failed");
        EXPECT_EQ(log.numMsgWrittenToLogFile(), 1) << "nothing counted that reached no file";

        // Retried at each message, as after any failure.
        QDir().mkpath(folder);
        log.LogMessage(u"third\n"_qs, folder, 1);
        EXPECT_TRUE(log.isOpen());
        EXPECT_TRUE(ReadAll(file).endsWith("third\n"));
        EXPECT_FALSE(ReadAll(file).contains("second"));
        log.StopLogging();
    }
}

TEST_F(IntakeDecodeLogTest, FailedWriteIsNotCountedAndDropsTheFile)
{
    // The file opens, and every write to it fails, as on a full disk.
    const FileSizeLimit full(0);
    ASSERT_TRUE(full.active());
    ASSERT_TRUE(log.StartLogging(File("full.txt")));
    log.LogMessage(u"never stored\n"_qs, Folder(), 1);
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 0);
    EXPECT_EQ(log.bytesWrittenToLogFile(), 0);
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.StatusLine(), "Logging to full.txt failed");
    EXPECT_EQ(QFileInfo(File("full.txt")).size(), 0);
    log.StopLogging();
    EXPECT_EQ(log.StatusLine(), "");
    log.LogMessage(u"after stop\n"_qs, Folder(), 1);
    EXPECT_FALSE(log.isOpen());
}

// Runs `scenario` in a child process, so that it may limit its file size or refuse it system
// calls without touching the test; gives the scenario's result, or -1 when the child did not end.
int InChildProcess(const std::function<int()>& scenario)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(scenario());
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// From now on this process cannot cut a file short: ftruncate fails with EPERM.
bool RefuseTruncation()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ftruncate, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The disk fills in the middle of a message, then room comes back: the file holds whole messages
// only. The cut message is taken back out; where the file cannot be cut back, the next message
// still starts a line of its own rather than finishing the half one.
TEST_F(IntakeDecodeLogTest, AWriteCutShortLeavesNoHalfMessageInFrontOfTheNext)
{
    enum Result { Passed, SetUpFailed, NotReportedAsFailed, NotRetried, CannotRefuseTruncation };
    struct Case {
        const char* name;
        bool rolling;
        bool truncationRefused;
        const char* expected;
    };
    const Case cases[] = {
        {"user file", false, false, "first\nthird\n"},
        {"rolling file", true, false, "first\nthird\n"},
        {"user file that cannot be cut back", false, true, "first\nseco\nthird\n"},
        {"rolling file that cannot be cut back", true, true, "first\nseco\nthird\n"},
    };
    std::vector<std::string> cannotRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file =
            QDir(folder).filePath(c.rolling ? u"2024-12-31T23-00-00.txt"_qs : u"mine.txt"_qs);
        const QString failedStatus = u"Logging to %1 failed"_qs.arg(QFileInfo(file).fileName());

        const int result = InChildProcess([&]() -> int {
            if (c.rolling)
                log.StartRollingLog(folder);
            else if (!log.StartLogging(file))
                return SetUpFailed;
            log.LogMessage(u"first\n"_qs, folder, 1);
            // Room for four more bytes: "seco" of the next message reaches the disk.
            std::optional<FileSizeLimit> full(std::in_place, QFileInfo(file).size() + 4);
            if (!full->active())
                return SetUpFailed;
            if (c.truncationRefused && !RefuseTruncation())
                return CannotRefuseTruncation;
            // Two messages while the disk is full: each tries the file again and fails.
            for (const QString& lost : {u"second message\n"_qs, u"more\n"_qs}) {
                log.LogMessage(lost, folder, 1);
                if (log.isOpen() || log.StatusLine() != failedStatus)
                    return NotReportedAsFailed;
            }
            full.reset();  // room comes back
            log.LogMessage(u"third\n"_qs, folder, 1);
            if (!log.isOpen() || log.hasFailed())
                return NotRetried;
            return Passed;
        });
        if (result == CannotRefuseTruncation) {
            cannotRun.push_back(c.name);
            continue;
        }
        EXPECT_EQ(result, Passed);
        EXPECT_EQ(ReadAll(file).toStdString(), c.expected);
    }
    if (!cannotRun.empty())
        GTEST_SKIP() << "no seccomp filter can be installed here, so these cases did not run: "
                     << ::testing::PrintToString(cannotRun);
}

TEST_F(IntakeDecodeLogTest, UnopenableUserFileLogsNothing)
{
    EXPECT_FALSE(log.StartLogging(dir.filePath(u"no/such/folder/x.txt"_qs)));
    EXPECT_FALSE(log.isOpen());
    log.LogMessage(u"a\n"_qs, Folder(), 1);
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 0);
    EXPECT_EQ(log.StatusLine(), "");
}

// Only regular files are logged to. A named pipe, a device or a socket is refused without
// waiting for a reader, judged on what was opened; a link to a regular file logs to that file.
TEST_F(IntakeDecodeLogTest, OnlyARegularFileIsLoggedTo)
{
    const QString pipe = File("pipe");
    const QString readPipe = File("read-pipe");
    const QString rolling = File("rolling");
    ASSERT_TRUE(QDir().mkpath(rolling));
    const QString hourPipe = QDir(rolling).filePath(RollingLogFileName(now));
    for (const QString& p : {pipe, readPipe, hourPipe})
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    const PipeReaderIfStuck unstick({pipe, hourPipe}, std::chrono::seconds(10));
    // Read from: its open for writing succeeds, and only what was opened shows it is no file.
    const int reader = ::open(QFile::encodeName(readPipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const QString socketPath = File("socket");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    ASSERT_LT(static_cast<size_t>(socketName.size()), sizeof(address.sun_path));
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    for (const QString& path : {pipe, readPipe, socketPath, u"/dev/null"_qs}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(log.StartLogging(path));
        EXPECT_FALSE(log.isOpen());
        EXPECT_EQ(log.openError(), "not a regular file");
        log.LogMessage(u"lost\n"_qs, Folder(), 1);
        EXPECT_FALSE(log.isOpen());
    }
    char unread = 0;
    EXPECT_EQ(::read(reader, &unread, 1), 0) << "something was written into the pipe";
    ::close(reader);
    ::close(listener);

    // The rolling log's file of the hour, a pipe: refused, and tried again at the next message.
    log.StartRollingLog(rolling);
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(log.hasFailed());
    EXPECT_EQ(log.openError(), "not a regular file");
    log.LogMessage(u"lost\n"_qs, rolling, 1);
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.StatusLine(), u"Logging to %1 failed"_qs.arg(RollingLogFileName(now)));
    EXPECT_FALSE(unstick.hadToRead()) << "opening a log waited for a reader on a named pipe";

    // A symbolic link to a regular file: the file gets the messages.
    const QString target = File("target.txt");
    const QString link = File("link.txt");
    {
        QFile existing(target);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("zero\n");
    }
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(log.StartLogging(link));
    EXPECT_TRUE(log.openError().isEmpty());
    log.LogMessage(u"one\n"_qs, Folder(), 1);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), "zero\none\n");
}

TEST_F(IntakeDecodeLogTest, StatusLineKeepsPercentSignsOfFileNames)
{
    ASSERT_TRUE(log.StartLogging(File("a%2b%1.txt")));
    EXPECT_EQ(log.StatusLine(), "Logging to a%2b%1.txt 0 messages, 0 kB");
}

}  // namespace
