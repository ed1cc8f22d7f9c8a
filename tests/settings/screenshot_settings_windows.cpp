// Opens the settings and highlighting windows against the recording stand-in library, in a
// private home folder, and saves a picture of each. For a person to look at, under Xvfb:
//   xvfb-run -a build/bin/settings_screenshot settings.png highlighting.png
#include "app/App.h"
#include "core/PreferencesFile.h"
#include "decoderlib/DecoderLibrary.h"
#include "mainwindow/Window1.h"
#include "settings/WindowHighlightingText.h"
#include "settings/WindowPreferences.h"
#include "support/PictureTool.h"
#include "support/PrivateHome.h"
#include "ui/MainMenuBar.h"

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace ridod;

namespace {
constexpr int kSettleMs = 500;
}  // namespace

int main(int argc, char** argv)
{
    const QString settingsPicture = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("settings.png");
    const QString wordsPicture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("highlighting.png");
    QTemporaryDir home;
    UsePrivateHome(home.path());
    if (qEnvironmentVariableIsEmpty(DecoderLibrary::kPathVariable))
        qputenv(DecoderLibrary::kPathVariable, RIDOD_BUILD_DIR "/lib/libridod-standin.so");

    // The rolling log started at launch opens in this folder; were it missing, the program would
    // say so in a box that waits for a click.
    const QString rollingLogs = home.filePath("rolling-logs");
    if (!QDir().mkpath(rollingLogs)) {
        std::fprintf(stderr, "settings_screenshot: %s cannot be made\n", qPrintable(rollingLogs));
        return 1;
    }
    const std::unique_ptr<App> opened =
        OpenForPicture(argc, argv, DecoderLibrary::defaultPath(), [&](AppSettings& s) {
            s.prefsNumDecoders = 3;
            s.prefsRollingLogHours = 6;
            s.prefsRollingLogDirectory = rollingLogs;
            s.prefsStartRollingLogOnLaunch = true;
            s.prefsHighlightWords = {"DY083J", "BA031T", "Text"};
            s.prefsHighlightText = true;
        });
    if (!opened)
        return 1;
    App& app = *opened;
    MainMenuBar::instance().Dispatch("EditSettings", 0, Window1::existing());
    MainMenuBar::instance().Dispatch("EditHighlightingWords", 0, Window1::existing());
    int status = 0;
    QTimer::singleShot(kSettleMs, &app, [&] {
        if (!WindowPreferences::existing()->grab().save(settingsPicture) ||
            !WindowHighlightingText::existing()->grab().save(wordsPicture))
            status = 1;
        std::printf("%s\n%s\n", qPrintable(settingsPicture), qPrintable(wordsPicture));
        app.RequestQuit();
    });
    app.exec();
    return status;
}
