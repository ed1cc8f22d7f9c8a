// Runs the application object in a test: private config, data and home folders, the recording
// stand-in library, and helpers to start, quit and restart the program in one process.
#pragma once

#include "app/App.h"
#include "core/PreferencesFile.h"
#include "support/EveryWindow.h"
#include "support/PrivateHome.h"
#include "support/StandInLibrary.h"

#include <QTemporaryDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace ridod;

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        UsePrivateHome(home_.path());
    }
    void TearDown() override { endApp(); }

    // Ends the application object with every window, as the end of the process would.
    void endApp()
    {
        if (!app_)
            return;
        DeleteEveryWindow();
        app_.reset();
    }

    // A new application object, as a fresh start of the program would make it.
    App& makeApp()
    {
        endApp();
        app_ = std::make_unique<App>(argc_, argv_);
        return *app_;
    }
    App& startApp()
    {
        App& app = makeApp();
        app.Event_Open();
        return app;
    }
    void quitApp() { app_->RequestQuit(); }
    App& restartApp()
    {
        quitApp();
        return startApp();
    }

    QByteArray prefsBytes() const
    {
        QFile file(PreferencesFile::defaultPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString homePath() const { return home_.path(); }

    std::unique_ptr<App> app_;

private:
    QTemporaryDir home_;
    int argc_ = 1;
    char arg0_[8] = "ridod";
    char* argv_[2] = {arg0_, nullptr};
};
