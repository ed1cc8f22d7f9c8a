// Starts the application with the main window against the recording stand-in library, from a
// preferences file the test writes first.
#pragma once

#include "mainwindow/Window1.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace ridod;

class MainWindowFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        library_ = std::make_unique<StandInLibrary>();
    }

    // Writes a preferences file of first-start values changed by `edit`, then starts the program.
    Window1& startWith(const std::function<void(AppSettings&)>& edit = {})
    {
        AppSettings settings;
        PreferencesFile::applyDefaults(settings);
        if (edit)
            edit(settings);
        EXPECT_TRUE(PreferencesFile::write(PreferencesFile::defaultPath(), settings));
        startApp();
        return *Window1::existing();
    }
    Window1& startWithDecoders(int64_t n)
    {
        return startWith([n](AppSettings& s) { s.prefsNumDecoders = n; });
    }

    // A recording of `bytes` zero bytes (silence) in `folder`, for "Decode Audio File..."; empty
    // when it could not be written.
    static QString SilentRecording(const QTemporaryDir& folder, qint64 bytes)
    {
        const QString path = folder.filePath("silence.s16");
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(bytes) ? path : QString();
    }

    std::unique_ptr<StandInLibrary> library_;
};
