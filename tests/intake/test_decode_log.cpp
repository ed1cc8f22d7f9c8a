// Decode logs: the user's file, rolling files named from the UTC hour, counting, failures.
#include "intake/DecodeLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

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
             (void)f.open(QIODevice::WriteOnly);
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
    if (!QFileInfo::exists(u"/dev/full"_qs))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(log.StartLogging(u"/dev/full"_qs));
    log.LogMessage(u"never stored\n"_qs, Folder(), 1);
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 0);
    EXPECT_EQ(log.bytesWrittenToLogFile(), 0);
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.StatusLine(), "Logging to full failed");
    log.StopLogging();
    EXPECT_EQ(log.StatusLine(), "");
    log.LogMessage(u"after stop\n"_qs, Folder(), 1);
    EXPECT_FALSE(log.isOpen());
}

TEST_F(IntakeDecodeLogTest, UnopenableUserFileLogsNothing)
{
    EXPECT_FALSE(log.StartLogging(dir.filePath(u"no/such/folder/x.txt"_qs)));
    EXPECT_FALSE(log.isOpen());
    log.LogMessage(u"a\n"_qs, Folder(), 1);
    EXPECT_EQ(log.numMsgWrittenToLogFile(), 0);
    EXPECT_EQ(log.StatusLine(), "");
}

TEST_F(IntakeDecodeLogTest, StatusLineKeepsPercentSignsOfFileNames)
{
    ASSERT_TRUE(log.StartLogging(File("a%2b%1.txt")));
    EXPECT_EQ(log.StatusLine(), "Logging to a%2b%1.txt 0 messages, 0 kB");
}

}  // namespace
