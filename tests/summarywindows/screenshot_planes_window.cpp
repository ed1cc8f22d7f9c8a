// Decodes the test recording with the real decoder library, opens the planes window and saves a
// picture of it (with its menu bar). For a person to look at, under Xvfb:
//   xvfb-run -a build/bin/summarywindows_screenshot build/planes.png
#include "app/App.h"
#include "core/PreferencesFile.h"
#include "core/SummaryStore.h"
#include "decoderlib/DecoderLibrary.h"
#include "mainwindow/Window1.h"
#include "summarywindows/PlanesWindow.h"
#include "support/PictureTool.h"
#include "support/PrivateHome.h"
#include "support/TestRecording.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace ridod;

namespace {
// Polls every 100 ms, stops waiting after 60 s, and leaves 500 ms after raising the window before
// the picture is taken.
constexpr int kPollMs = 100;
constexpr int kWaitLimitMs = 60000;
constexpr int kSettleMs = 500;
// Polling ends early once the summaries hold this many aircraft.
constexpr qsizetype kAircraftInRecording = 4;
}  // namespace

int main(int argc, char** argv)
{
    // The picture goes to the first argument, or to "planes.png" if none is given.
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("planes.png");
    // Home and sound devices are pointed into a temporary folder, which is removed when main
    // returns.
    QTemporaryDir home;
    UsePrivateHome(home.path());
    UseQuietSoundDevices(home.path());

    const std::unique_ptr<App> opened =
        OpenForPicture(argc, argv, QStringLiteral(RIDOD_BUILD_DIR "/lib/libplixlibtest.so"),
                       [&](AppSettings& s) { s.prefsFrequency[0] = "131.550"; });
    // Exits with status 1 when the app cannot be opened.
    if (!opened)
        return 1;
    App& app = *opened;
    Window1::existing()->DecodeAudioFile(kTestRecording);
    int status = 0;
    int waited = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        waited += kPollMs;
        // Keeps waiting while there are fewer than 4 aircraft and less than 60000 ms has passed.
        // At the limit the picture is taken with whatever rows exist.
        if (app.model().summaries().planeKeys().size() < kAircraftInRecording && waited < kWaitLimitMs)
            return;
        poll.stop();
        PlanesWindow* planes = PlanesWindow::instance();
        planes->raise();
        QTimer::singleShot(kSettleMs, &app, [&, planes] {
            planes->UpdateTheList();
            planes->selectRow(0);
            // A failed save only sets the exit status; the path is still printed and the app still
            // quits.
            if (!planes->grab().save(output))
                status = 1;
            std::printf("%s\n", qPrintable(output));
            app.RequestQuit();
        });
    });
    poll.start(kPollMs);
    app.exec();
    return status;
}
