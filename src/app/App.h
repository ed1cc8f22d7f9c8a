// The application object: one instance for the whole run. It owns the model (settings,
// summaries, digest thread, quit sequence), wires the windows together at start-up, answers the
// application's menu items and turns errors and quit signals into what the user sees.
#pragma once

#include "core/AppModel.h"
#include "core/InsertionOrderedMap.h"

#include <QApplication>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace ridod {

class SystemActivity;

class App : public QApplication {
    Q_OBJECT
public:
    static constexpr int MajorVersion = 2;
    static constexpr int MinorVersion = 1;
    static constexpr int BugVersion = 0;
    static constexpr int StageCode = 2;
    static constexpr int NonReleaseVersion = 2;
    static constexpr const auto& kProductName = AppModel::kProductName;
    static constexpr char LongVersion[] = "Vandrel RIDOD 2.1.0b2";
    static constexpr char ShortVersion[] = "2.1.0b2";
    static constexpr char kActivityReason[] = "Sync running";
    // The product's page: "Visit Website" opens it and the update check offers it for downloads.
    static constexpr char kProductPageUrl[] = "https://vandrel.example/ridod";

    App(int& argc, char** argv);
    ~App() override;

    // The one application object.
    static App* instance();
    AppModel& model() { return *model_; }

    // Start-up: folder, summaries, settings, main window, digest thread, system activity,
    // update check, list windows open at the last quit.
    void Event_Open();
    // The quit sequence; runs once, whatever asked for the quit. Returns false (never cancels).
    bool Event_CancelClose();
    // Asks for the quit: runs the quit sequence, then leaves the event loop.
    void RequestQuit();
    bool isQuitting() const { return model_->quitSequence().hasStarted(); }

    void CheckForTheLatestVersion();

    // Menu items answered by the application object, keyed by item name.
    using MenuHandler = std::function<bool()>;
    void RegisterMenuHandler(const QString& itemName, MenuHandler handler);
    bool HandleMenuItem(const QString& itemName);
    bool HasMenuHandler(const QString& itemName) const { return menuHandlers_.contains(itemName); }
    // The names in the order they were registered.
    QStringList MenuHandlerNames() const { return menuHandlers_.keys(); }

    // Called by the program's startup in main() once the event loop can run.
    void InstallQuitSignals();

    // Errors never cross the event loop: each is written to stderr and shown once.
    bool notify(QObject* receiver, QEvent* event) override;
    void ReportError(const QString& what);

private:
    void _ApplicationAddMenuHandlers();
    void RegisterQuitSteps();
    void RecordOpenListWindows();
    void ReopenListWindows();
    void OnQuitSignal();

    std::unique_ptr<AppModel> model_;
    std::unique_ptr<SystemActivity> SleepDisableHandle;
    InsertionOrderedMap<QString, MenuHandler> menuHandlers_;
    QSocketNotifier* signalNotifier_ = nullptr;
    bool showingError_ = false;
    QStringList errorsShown_;
};

}  // namespace ridod
