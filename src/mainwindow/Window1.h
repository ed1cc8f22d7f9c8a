// The main window: one page per decoder plus "Combined". Created once, by start-up, and never
// re-created; closing it quits the program through the one quit sequence.
#pragma once

#include <QMainWindow>

class QLabel;

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // The one main window; the first call creates it and runs its start-up.
    static Window1* instance();
    // The window if it exists, else nullptr; never creates one.
    static Window1* existing();

    QLabel* LabelDebugInfo() const { return labelDebugInfo_; }
    void SetFontsAndStuff();
    void ToggleAutoScrollMessages();
    void ToggleUpdateMessages();

    // Quit sequence steps that belong to the main window.
    void StopTimers();
    void ShutDown();
    void CloseDecodeLog();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Window1();
    void Event_Open();

    QLabel* labelDebugInfo_ = nullptr;
};
