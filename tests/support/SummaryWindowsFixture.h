// Starts the program against the recording stand-in library with the main window's timers stopped,
// and puts messages straight into the summaries, so the list and messages windows can be tested on
// rows the test chooses.
#pragma once

#include "core/LogClass.h"
#include "core/SummaryStore.h"
#include "ui/MainMenuBar.h"
#include "mainwindow/Window1.h"
#include "support/AppFixture.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QTimer>

#include <memory>

using namespace ridod;

class SummaryWindowsFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        library_ = std::make_unique<StandInLibrary>();
        AppSettings settings;
        PreferencesFile::applyDefaults(settings);
        ASSERT_TRUE(PreferencesFile::write(PreferencesFile::defaultPath(), settings));
        startApp();
        Window1::existing()->Timer1()->stop();
    }

    // One message of that aircraft, flight and label, as the intake files it.
    void hear(const QString& tail, const QString& flight, const QString& label,
              int64_t seconds = 1'700'000'000, int64_t kHz = 131550, const QString& body = "text")
    {
        const QString text = tail + "  " + label + " 2 3\r\nM01A" + flight + " " + body + "\r\n";
        app_->model().summaries().fold(LogClass{seconds, tail, text, flight, kHz});
    }

    // Chooses a menu item with `front` as the window in front.
    static bool choose(const QString& item, QWidget* front)
    {
        return MainMenuBar::instance().Dispatch(item, 0, front);
    }

    // The open windows of a class.
    template <typename W>
    static QList<W*> windowsOf()
    {
        QList<W*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* typed = qobject_cast<W*>(w); typed && typed->isVisible())
                found << typed;
        return found;
    }

    std::unique_ptr<StandInLibrary> library_;
};
