// The program: load the decoder library, then hand over to the application object. A start-up
// that fails at any point, before the event loop or inside it, ends the process with a message
// and a non-zero status rather than leaving it running with no window.
#include "app/App.h"
#include "decoderlib/DecoderLibrary.h"
#include "ui/WindowServices.h"

#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

using namespace ridod;

namespace {
constexpr int kStartupFailedStatus = 1;

// A start-up failure goes to stderr and, when someone can see the screen, to a message box.
void reportStartupFailure(const char* what)
{
    std::fprintf(stderr, "ridod: %s\n", what);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (CanShowBoxes())
        QMessageBox::critical(nullptr, App::kProductName, QString::fromLocal8Bit(what));
}

// Runs one start-up step; false when it failed, after reporting why.
template <typename Step>
bool startupStep(Step&& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        reportStartupFailure(error.what());
    } catch (...) {
        reportStartupFailure("an unknown error stopped the start-up");
    }
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    // A process file-size limit (ulimit -f, a service manager's) makes a write past it fail with
    // EFBIG, taken like a full disk (the message cut back, the failure told, the settings saved at
    // quit), instead of killing the program halfway through a log line.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    std::unique_ptr<App> app;
    if (!startupStep([&] { app = std::make_unique<App>(argc, argv); }))
        return kStartupFailedStatus;
    if (!startupStep([] { DecoderLibrary::instance().load(DecoderLibrary::defaultPath()); }))
        return kStartupFailedStatus;
    if (!startupStep([&] { app->InstallQuitSignals(); }))
        return kStartupFailedStatus;
    QTimer::singleShot(0, app.get(), [&app] {
        // The loop runs by now: leaving it runs the quit sequence, which closes what start-up opened.
        if (!startupStep([&app] { app->Event_Open(); }))
            app->exit(kStartupFailedStatus);
    });
    return app->exec();
}
