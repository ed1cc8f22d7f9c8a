// The program: load the decoder library, then hand over to the application object.
#include "app/App.h"
#include "decoderlib/DecoderLibrary.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace ridod;

namespace {
// A start-up failure goes to stderr and, when someone can see the screen, to a message box.
void reportStartupFailure(const std::exception& error)
{
    std::fprintf(stderr, "ridod: %s\n", error.what());
    const QString platform = QGuiApplication::platformName();
    if (platform != "offscreen" && platform != "minimal")
        QMessageBox::critical(nullptr, App::kProductName, QString::fromLocal8Bit(error.what()));
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    App app(argc, argv);
    try {
        DecoderLibrary::instance().load(DecoderLibrary::defaultPath());
    } catch (const std::exception& error) {
        reportStartupFailure(error);
        return 1;
    }
    app.InstallQuitSignals();
    QTimer::singleShot(0, &app, [&app] {
        try {
            app.Event_Open();
        } catch (const std::exception& error) {
            reportStartupFailure(error);
        }
    });
    return app.exec();
}
