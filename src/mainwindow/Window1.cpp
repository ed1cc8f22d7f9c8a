#include "mainwindow/Window1.h"

#include "core/App.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
Window1* theMainWindow = nullptr;
}

Window1* Window1::instance() {
    if (!theMainWindow)
        theMainWindow = new Window1;
    return theMainWindow;
}

Window1* Window1::existing() { return theMainWindow; }

Window1::Window1() {
    // Interim window until the decoder pages are built: just the debug label.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    labelDebugInfo_ = new QLabel(central);
    labelDebugInfo_->setObjectName("LabelDebugInfo");
    layout->addWidget(labelDebugInfo_);
    setCentralWidget(central);
    setWindowTitle("Vandrel RIDOD");
    Event_Open();
}

void Window1::Event_Open() {
    App::instance()->SetWindowPositionFromSaved(this, 0);
}

void Window1::SetFontsAndStuff() {}
void Window1::ToggleAutoScrollMessages() {
    App::instance()->prefsAutoScrollMessagesWindows = !App::instance()->prefsAutoScrollMessagesWindows;
}
void Window1::ToggleUpdateMessages() {
    App::instance()->prefsUpdateMessagesWindows = !App::instance()->prefsUpdateMessagesWindows;
}
void Window1::StopTimers() {}
void Window1::ShutDown() {}
void Window1::CloseDecodeLog() {}

void Window1::closeEvent(QCloseEvent* event) {
    // The window stays until the quit sequence has read what it needs from it.
    event->ignore();
    App::instance()->RequestQuit();
}
