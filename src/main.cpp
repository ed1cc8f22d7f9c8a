// The program: load the decoder library, then hand over to the application object.
#include "core/App.h"
#include "decoderlib/DecoderLibrary.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    App app(argc, argv);
    try {
        DecoderLibrary::instance().load(DecoderLibrary::defaultPath());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ridod: %s\n", error.what());
        QMessageBox::critical(nullptr, "Vandrel RIDOD", QString::fromStdString(error.what()));
        return 1;
    }
    app.InstallQuitSignals();
    QTimer::singleShot(0, &app, [&app] {
        try {
            app.Event_Open();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ridod: start-up: %s\n", error.what());
            QMessageBox::critical(nullptr, "Vandrel RIDOD", QString::fromStdString(error.what()));
        }
    });
    return app.exec();
}
