// Runs the built ridod-sdrsim as a child process on loopback with ports of its own, so that tests
// can talk to it in parallel: it picks a free command port and the test binds the reply and audio
// ports. Used by the sdrsim process tests.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QProcess>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <optional>

inline constexpr int kStartTimeoutMs = 5000;
inline constexpr int kReplyTimeoutMs = 2000;
inline constexpr int kStopTimeoutMs = 3000;

inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "sdrsim-tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QCoreApplication app(argc, argv);
}

inline QString simPath()
{
    return QStringLiteral(RIDOD_BUILD_DIR "/bin/ridod-sdrsim");
}
inline QString testRecording()
{
    return QStringLiteral(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");
}

// A UDP socket on 127.0.0.1 with a free port, read one datagram at a time.
class Inbox {
public:
    Inbox() { bound_ = socket_.bind(QHostAddress(QHostAddress::LocalHost), 0); }
    bool bound() const { return bound_; }
    quint16 port() const { return socket_.localPort(); }
    QString portText() const { return QString::number(port()); }

    std::optional<QByteArray> next(int timeoutMs = kReplyTimeoutMs)
    {
        if (!socket_.hasPendingDatagrams() && !socket_.waitForReadyRead(timeoutMs))
            return std::nullopt;
        if (!socket_.hasPendingDatagrams())
            return std::nullopt;
        return socket_.receiveDatagram().data();
    }

private:
    QUdpSocket socket_;
    bool bound_ = false;
};

class SimProcess {
public:
    // Starts the tool with `arguments` plus a free command port; started() tells whether it is ready.
    explicit SimProcess(QStringList arguments)
    {
        ensureCoreApplication();
        arguments << "--command-port"
                  << "0";
        process_.start(simPath(), arguments);
        if (!process_.waitForStarted(kStartTimeoutMs))
            return;
        const std::optional<QString> line =
            waitForLine("listening for commands on 127.0.0.1:", kStartTimeoutMs);
        if (!line)
            return;
        const qsizetype at = line->indexOf("127.0.0.1:") + qsizetype(sizeof "127.0.0.1:" - 1);
        commandPort_ = static_cast<quint16>(line->mid(at).section(';', 0, 0).toUInt());
    }
    ~SimProcess()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(kStopTimeoutMs)) {
            process_.kill();
            process_.waitForFinished(kStopTimeoutMs);
        }
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Fails with what the tool wrote, which names a port it could not bind.
    ::testing::AssertionResult started()
    {
        if (commandPort_ != 0)
            return ::testing::AssertionSuccess();
        const QString errors = QString::fromUtf8(process_.readAllStandardError()).trimmed();
        return ::testing::AssertionFailure()
               << "ridod-sdrsim did not start: "
               << (errors.isEmpty() ? lines_.join('\n') + process_.errorString() : errors).toStdString();
    }
    bool running() const { return process_.state() == QProcess::Running; }

    void send(const QByteArray& datagram)
    {
        sender_.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), commandPort_);
    }

    // The first new log line that contains `fragment`, waiting up to `timeoutMs`; every line read
    // on the way is kept in lines().
    std::optional<QString> waitForLine(const QString& fragment, int timeoutMs = kReplyTimeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                lines_ << line;
                if (line.contains(fragment))
                    return line;
            }
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0 || process_.state() != QProcess::Running)
                return std::nullopt;
            process_.waitForReadyRead(static_cast<int>(left));
        }
    }
    const QStringList& lines() const { return lines_; }

private:
    QProcess process_;
    QUdpSocket sender_;
    QStringList lines_;
    quint16 commandPort_ = 0;
};

// Runs the tool to its end (it should refuse to start) and gives its exit code and error output.
struct FinishedRun {
    int exitCode = -1;
    QString errors;
};

inline FinishedRun runToEnd(const QStringList& arguments)
{
    ensureCoreApplication();
    QProcess process;
    process.start(simPath(), arguments);
    FinishedRun run;
    if (!process.waitForFinished(kStartTimeoutMs)) {
        process.kill();
        process.waitForFinished(kStopTimeoutMs);
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}
