// The one quit sequence as a list of ordered steps. The layers that own a step (the main window,
// the settings window, the application object, the model) register it; whatever asks for the
// quit runs the sequence once, so the order lives here and nowhere else.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace ridod {

// In the order the steps run.
enum class QuitStep {
    StopTimers,
    MainWindowShutDown,   // audio listener closed, streaming receivers stopped
    SettingsWindowStore,  // the settings window, if open, stores its values
    QuitDecoderLibrary,   // QuitRidodStuff
    RecordOpenListWindows,
    WritePreferences,
    CloseDecodeLog,
    StopDigestThread,
};

class QuitSequence {
public:
    using Action = std::function<void()>;

    // Adds an action to a step; actions of one step run in the order registered. With an owner,
    // the action is dropped when the owner is destroyed; without one it lasts as long as the sequence.
    void Register(QuitStep step, const QObject* owner, Action action);

    // Runs every step once, in order. An error in one step is written to stderr and the later
    // steps still run, so the preferences are written whatever failed before them. Returns false
    // when the sequence had already run.
    bool Run();
    // Runs the sequence, then leaves the event loop.
    void RequestQuit();
    bool hasStarted() const { return started_; }

private:
    struct Entry {
        QuitStep step;
        bool owned;
        QPointer<const QObject> owner;
        Action action;
    };
    std::vector<Entry> entries_;
    bool started_ = false;
};

}  // namespace ridod
