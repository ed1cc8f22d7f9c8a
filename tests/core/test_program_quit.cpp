// The real program, started as a process: SIGTERM, SIGINT and SIGHUP run the quit sequence, and a
// start-up that fails (a missing decoder library, an error inside the event loop) ends the process
// with a clear message and a non-zero status.
#include "core/PreferencesFile.h"
#include "intake/DecodeLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

struct ProgramRun {
    QTemporaryDir home;
    QProcess process;

    // `prepare` sees the process and its environment before the program starts.
    explicit ProgramRun(const QString& library,
                        const std::function<void(ProgramRun&, QProcessEnvironment&)>& prepare = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("RIDOD_DECODER_LIBRARY", library);
        env.insert("RIDOD_STANDIN_LOG", home.path() + "/calls.log");
        if (prepare)
            prepare(*this, env);
        process.setProcessEnvironment(env);
        process.start(QString(RIDOD_BUILD_DIR) + "/bin/ridod", {});
    }
    QString prefsPath() const { return home.path() + "/config/VLX RIDOD Prefs"; }
    QString calls() const
    {
        QFile f(home.path() + "/calls.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool prefsWritten() const { return QFile::exists(prefsPath()); }
    // The program is up once its main window exists: the preferences folder is read by then and
    // the digest thread runs; wait for the application-data marker, made first at start-up.
    bool waitUntilStarted()
    {
        for (int i = 0; i < 200; ++i) {
            if (QFile::exists(home.path() + "/data/VandrelSystems/temp"))
                return true;
            QThread::msleep(25);
        }
        return false;
    }
};

const QString standIn = QString(RIDOD_BUILD_DIR) + "/lib/libridod-standin.so";

class ProgramQuit : public ::testing::TestWithParam<int> {};

TEST_P(ProgramQuit, SignalRunsTheQuitSequence)
{
    ProgramRun run(standIn);
    ASSERT_TRUE(run.process.waitForStarted(10000));
    ASSERT_TRUE(run.waitUntilStarted());
    QThread::msleep(200);  // let the event loop take over
    ::kill(static_cast<pid_t>(run.process.processId()), GetParam());
    ASSERT_TRUE(run.process.waitForFinished(10000));
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_TRUE(run.calls().contains("QuitRidodStuff()"));
    EXPECT_TRUE(run.prefsWritten());
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramQuit, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(ProgramStart, MissingLibraryNamesThePathAndFails)
{
    ProgramRun run("/nonexistent/libplixlibtest.so");
    ASSERT_TRUE(run.process.waitForFinished(10000));
    EXPECT_NE(run.process.exitCode(), 0);
    EXPECT_TRUE(run.process.readAllStandardError().contains("/nonexistent/libplixlibtest.so"));
    EXPECT_FALSE(run.prefsWritten());
}

TEST(ProgramStart, FailureInsideTheEventLoopEndsTheProcess)
{
    // The main window's start-up, run from the event loop, calls an entry point this library lacks.
    ProgramRun run(QString(RIDOD_BUILD_DIR) + "/lib/libridod-standin-nobackground.so");
    ASSERT_TRUE(run.process.waitForFinished(10000)) << "the process ran on after its start-up failed";
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(run.process.exitCode(), 0);
    EXPECT_TRUE(run.process.readAllStandardError().contains("CreateRidodBackgroundThread"));
    // Leaving the loop ran the quit sequence: what start-up opened is closed again.
    EXPECT_TRUE(run.calls().contains("QuitRidodStuff()"));
}

// A process file-size limit (ulimit -f, a service manager's) reached by a log write is a failed
// write, as on a full disk: the program lives on, the log keeps whole messages only, and the
// settings are saved at quit.
TEST(ProgramFileSizeLimit, ALogWritePastTheLimitFailsAndTheProgramLivesOn)
{
    constexpr qint64 kLimit = 1 << 20;
    const QByteArray before = QByteArray(kLimit - 10, 'x') + '\n';
    QStringList logs;
    ProgramRun run(standIn, [&](ProgramRun& r, QProcessEnvironment& env) {
        const QString folder = r.home.path() + "/logs";
        ASSERT_TRUE(QDir().mkpath(folder));
        // The log of this hour, and of the next in case the hour turns, is 10 bytes short of the limit.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QDateTime& hour : {now, now.addSecs(3600)}) {
            logs << QDir(folder).filePath(ridod::intake::RollingLogFileName(hour));
            QFile log(logs.last());
            ASSERT_TRUE(log.open(QIODevice::WriteOnly) && log.write(before) == before.size());
        }
        ridod::AppSettings settings;
        ridod::PreferencesFile::applyDefaults(settings);
        settings.prefsStartRollingLogOnLaunch = true;
        settings.prefsRollingLogDirectory = folder;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(r.prefsPath()).absolutePath()));
        ASSERT_TRUE(ridod::PreferencesFile::write(r.prefsPath(), settings));
        // Dated a day back, so that a save at quit shows.
        QFile prefs(r.prefsPath());
        ASSERT_TRUE(prefs.open(QIODevice::ReadWrite) &&
                    prefs.setFileTime(now.addDays(-1), QFileDevice::FileModificationTime));
        env.insert("RIDOD_STANDIN_TEXT", ".N1     H1 2 3\r\nM01AAB1234 a message longer than ten bytes\x01");
        // The limit, and the signal as the program's parent leaves it: its default kills.
        r.process.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
                limit.rlim_cur = kLimit;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
    });
    ASSERT_EQ(logs.size(), 2);
    ASSERT_TRUE(run.process.waitForStarted(10000));
    // The message is read at a tick and logged at once; a few ticks later it has been written.
    const auto readsOfText = [&run] { return run.calls().count("ReadRidodDecodeText(10000, 0)"); };
    for (int i = 0; i < 200 && readsOfText() < 3 && !run.process.waitForFinished(25); ++i) {
    }
    ASSERT_EQ(run.process.state(), QProcess::Running)
        << "the write past the limit ended the program: "
        << (run.process.exitStatus() == QProcess::CrashExit ? "killed by signal " : "exit code ")
        << run.process.exitCode() << " " << run.process.readAllStandardError().constData();
    ASSERT_GE(readsOfText(), 3);

    for (const QString& log : logs) {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << "no part of the message stays in " << log.toStdString();
    }
    ::kill(static_cast<pid_t>(run.process.processId()), SIGTERM);
    ASSERT_TRUE(run.process.waitForFinished(10000));
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_GT(QFileInfo(run.prefsPath()).lastModified(), QDateTime::currentDateTimeUtc().addSecs(-60))
        << "the quit saved the settings";
}

}  // namespace
