// The real program, started as a process: SIGTERM, SIGINT and SIGHUP run the quit sequence, and a
// start-up that fails (a missing decoder library, an error inside the event loop) ends the process
// with a clear message and a non-zero status.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct ProgramRun {
    QTemporaryDir home;
    QProcess process;

    explicit ProgramRun(const QString& library)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("RIDOD_DECODER_LIBRARY", library);
        env.insert("RIDOD_STANDIN_LOG", home.path() + "/calls.log");
        process.setProcessEnvironment(env);
        process.start(QString(RIDOD_BUILD_DIR) + "/bin/ridod", {});
    }
    QString calls() const
    {
        QFile f(home.path() + "/calls.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool prefsWritten() const { return QFile::exists(home.path() + "/config/VLX RIDOD Prefs"); }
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

}  // namespace
