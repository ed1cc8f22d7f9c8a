// Runs a program's registered benchmarks inside the whole application, headless, against the
// recording stand-in library and in a private home. The settings start as a first start's, and
// the caller adjusts them and the started application before the benchmarks run.
#pragma once

#include "app/App.h"
#include "core/PreferencesFile.h"
#include "mainwindow/Window1.h"
#include "support/EveryWindow.h"
#include "support/PrivateHome.h"
#include "support/StandInLibrary.h"

#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

inline int RunBenchmarksInTheApp(int argc, char** argv, StandInLibrary*& library,
                                 const std::function<void(ridod::AppSettings&)>& configure,
                                 const std::function<void(ridod::App&)>& prepare = {})
{
    QTemporaryDir home;
    UsePrivateHome(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    StandInLibrary standIn;
    library = &standIn;
    ridod::AppSettings settings;
    ridod::PreferencesFile::applyDefaults(settings);
    configure(settings);
    if (!ridod::PreferencesFile::write(ridod::PreferencesFile::defaultPath(), settings))
        return 1;
    int appArgc = 1;
    char arg0[] = "ridod";
    char* appArgv[] = {arg0, nullptr};
    auto app = std::make_unique<ridod::App>(appArgc, appArgv);
    app->Event_Open();
    // The benchmarks call the tick themselves, and a burst of messages must not beep.
    ridod::Window1::existing()->Timer1()->stop();
    ridod::Window1::existing()->SetBeep([] {});
    if (prepare)
        prepare(*app);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app->RequestQuit();
    DeleteEveryWindow();
    app.reset();
    library = nullptr;
    return 0;
}
