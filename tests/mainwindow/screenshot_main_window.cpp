// Starts the real main window with three decoders against the recording stand-in library, in a
// private home folder, and saves a picture of it. For a person to look at, under Xvfb:
//   xvfb-run -a build-NAME/bin/mainwindow_screenshot build-NAME/mainwindow.png [page index]
#include "app/App.h"
#include "core/PreferencesFile.h"
#include "decoderlib/DecoderLibrary.h"
#include "mainwindow/Window1.h"
#include "support/PictureTool.h"
#include "support/PrivateHome.h"

#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace ridod;

namespace {
constexpr int kDecoders = 3;
constexpr int kSettleMs = 500;
}  // namespace

int main(int argc, char** argv)
{
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("mainwindow.png");
    const int page = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    QTemporaryDir home;
    UsePrivateHome(home.path());
    if (qEnvironmentVariableIsEmpty(DecoderLibrary::kPathVariable))
        qputenv(DecoderLibrary::kPathVariable, RIDOD_BUILD_DIR "/lib/libridod-standin.so");

    const std::unique_ptr<App> opened =
        OpenForPicture(argc, argv, DecoderLibrary::defaultPath(), [&](AppSettings& s) {
            s.prefsNumDecoders = kDecoders;
            s.prefsFrequency[0] = "131.550";
            s.prefsFrequency[1] = "131.725";
            s.prefsGraphing[2] = 0;
        });
    if (!opened)
        return 1;
    App& app = *opened;
    Window1::existing()->TabPanel1()->setCurrentIndex(page);
    int status = 0;
    QTimer::singleShot(kSettleMs, &app, [&] {
        if (!Window1::existing()->grab().save(output))
            status = 1;
        std::printf("%s\n", qPrintable(output));
        app.RequestQuit();
    });
    app.exec();
    return status;
}
