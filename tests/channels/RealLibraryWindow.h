// Runs the application with the real decoder library and, beside it, the simulated SDR program
// on the fixed loopback ports of plug-in mode, so the main window's commands and the program's
// replies travel as real datagrams.
#pragma once

#include "core/PreferencesFile.h"
#include "decoderlib/DecoderLibrary.h"
#include "mainwindow/Window1.h"
#include "support/AppFixture.h"
#include "support/FixedPorts.h"
#include "support/TestRecording.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>

#include <functional>
#include <optional>

#include "ridod_sdr_link.h"

using namespace ridod;
using ridod::test::PortIsFree;

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline constexpr int kSimStartMs = 5000;
inline constexpr int kReplyWaitMs = 3000;
inline constexpr int kSimStopMs = 3000;
inline constexpr int kPollMs = 10;

// ridod-sdrsim as a child process; its log lines are collected as the event loop runs.
class SdrSim {
public:
    explicit SdrSim(QStringList arguments)
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral(RIDOD_BUILD_DIR "/bin/ridod-sdrsim"), arguments);
        started_ = process_.waitForStarted(kSimStartMs) && waitFor("listening for commands", kSimStartMs);
    }
    ~SdrSim()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(kSimStopMs)) {
            process_.kill();
            process_.waitForFinished(kSimStopMs);
        }
    }
    SdrSim(const SdrSim&) = delete;
    SdrSim& operator=(const SdrSim&) = delete;

    // Fails with the program's own output, which names a command port that is busy.
    ::testing::AssertionResult started()
    {
        if (started_)
            return ::testing::AssertionSuccess();
        collect();
        return ::testing::AssertionFailure()
               << "ridod-sdrsim did not start: "
               << (lines_.isEmpty() ? process_.errorString() : lines_.join('\n')).toStdString();
    }

    // Waits, running the event loop when there is one, until a log line holds the fragment.
    bool waitFor(const QString& fragment, int timeoutMs = kReplyWaitMs)
    {
        return waitUntil([&] { return !lines_.filter(fragment).isEmpty(); }, timeoutMs);
    }
    // The commands received so far, as the text the program logs for each ("02staud:1\0").
    QStringList commands()
    {
        collect();
        QStringList texts;
        for (const QString& line : std::as_const(lines_)) {
            if (!line.startsWith("command from"))
                continue;
            const qsizetype open = line.indexOf('"');
            const qsizetype close = line.indexOf('"', open + 1);
            texts.append(line.mid(open + 1, close - open - 1));
        }
        return texts;
    }
    // Waits until `count` commands have arrived.
    bool waitForCommands(qsizetype count, int timeoutMs = kReplyWaitMs)
    {
        return waitUntil([&] { return commands().size() >= count; }, timeoutMs);
    }
    QStringList lines()
    {
        collect();
        return lines_;
    }

private:
    bool waitUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            collect();
            if (done())
                return true;
            if (clock.elapsed() > timeoutMs || process_.state() == QProcess::NotRunning)
                return false;
            // The process may predate the application object, so its output is read directly.
            if (QCoreApplication::instance())
                QTest::qWait(kPollMs);
            process_.waitForReadyRead(kPollMs);
        }
    }
    void collect()
    {
        while (process_.canReadLine())
            lines_.append(QString::fromUtf8(process_.readLine()).trimmed());
    }

    QProcess process_;
    QStringList lines_;
    bool started_ = false;
};

// Sends a datagram to the window's reply port from a given loopback address, as the SDR program
// would.
inline void SendToWindow(const QString& from, const QByteArray& text)
{
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(QHostAddress(from), 0)) << from.toStdString();
    ASSERT_EQ(socket.writeDatagram(text, QHostAddress::LocalHost, SdrLink::kReplyPort), text.size());
}

class RealLibraryWindow : public AppFixture {
protected:
    static void SetUpTestSuite()
    {
        // PortAudio would otherwise probe the machine's own ALSA devices and plug-ins; a test that
        // needs a device of its own has named its configuration already.
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH")) {
            alsaFolder_ = std::make_unique<QTemporaryDir>();
            QFile config(alsaFolder_->filePath("asound.conf"));
            if (config.open(QIODevice::WriteOnly)) {
                config.write(kQuietAlsaConfig);
                config.close();
                qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config.fileName()));
            }
        }
        DecoderLibrary::instance().load(QStringLiteral(RIDOD_BUILD_DIR "/lib/libplixlibtest.so"));
    }

    static inline std::unique_ptr<QTemporaryDir> alsaFolder_;

    Window1& startWith(const std::function<void(AppSettings&)>& edit)
    {
        AppSettings settings;
        PreferencesFile::applyDefaults(settings);
        edit(settings);
        EXPECT_TRUE(PreferencesFile::write(PreferencesFile::defaultPath(), settings));
        startApp();
        return *Window1::existing();
    }

    // The user picks the row with this text.
    static void choose(int64_t decoder, const QString& row)
    {
        QComboBox* popup = Window1::existing()->SoundInputPopupMenu(decoder);
        const int index = popup->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        popup->setCurrentIndex(index);
    }
};
