// The application object: one instance for the whole run. It holds every setting (through
// AppSettings), the message queue and summaries, the rate records and the digest thread, and
// runs start-up and the one quit sequence. Everything in the program reaches it through
// App::instance().
#pragma once

#include "core/AppSettings.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QTextEdit;
class QSocketNotifier;
class QWidget;

namespace ridod {

class NewLogsThread;
class SummaryStore;
class SystemActivity;
struct TimesReceivedClass;

class App : public QApplication, public AppSettings {
    Q_OBJECT
public:
    static constexpr int MajorVersion = 2;
    static constexpr int MinorVersion = 1;
    static constexpr int BugVersion = 0;
    static constexpr int StageCode = 2;
    static constexpr int NonReleaseVersion = 2;
    // The product's name as the user sees it: window and box titles, the desktop's lists.
    static constexpr char kProductName[] = "Vandrel RIDOD";
    static constexpr char LongVersion[] = "Vandrel RIDOD 2.1.0b2";
    static constexpr char ShortVersion[] = "2.1.0b2";
    static constexpr char kMarkerFileName[] = "temp";
    static constexpr char kActivityReason[] = "Sync running";

    App(int& argc, char** argv);
    ~App() override;

    // The one application object (the accessor the rest of the program uses).
    static App* instance();

    // Start-up: folder, summaries, settings, main window, digest thread, system activity,
    // update check, list windows open at the last quit.
    void Event_Open();
    // The quit sequence; runs once, whatever asked for the quit. Returns false (never cancels).
    bool Event_CancelClose();
    // Asks for the quit: runs the quit sequence, then leaves the event loop.
    void RequestQuit();
    bool isQuitting() const { return quitting_; }

    // Settings file.
    void ReadPrefs();
    void WritePrefs();
    QString preferencesPath() const;

    // Services.
    void MyShowToolTip(const QString& text);
    void WriteToSyslogWindow(const QString& text);
    void WriteDebugMessage(const QString& text);
    void SetUTCOffset();
    void CheckForTheLatestVersion();
    void ScrollTextAreaToEnd(QTextEdit* area) const;
    void SetWindowPositionFromSaved(QWidget* window, int slot);
    void ClearTheSummaries();
    bool ShouldWeIgnoreMsgType(const QString& label) const;
    void mShowFile(const QString& path);
    void CreateVlxFolderIfNeeded();
    QString vlxFolderPath() const;

    // Menu items answered by the application object, keyed by item name.
    using MenuHandler = std::function<bool()>;
    void RegisterMenuHandler(const QString& itemName, MenuHandler handler);
    bool HandleMenuItem(const QString& itemName);
    bool HasMenuHandler(const QString& itemName) const { return menuHandlers_.contains(itemName); }

    // Shared stores. The summary store holds the queue toLog and the ten dictionaries behind
    // its one lock; the rate records belong to the main thread.
    SummaryStore& summaries() { return *summaries_; }
    std::vector<std::unique_ptr<TimesReceivedClass>> timesReceived;
    NewLogsThread* theNewLogsThread() const { return theNewLogsThread_.get(); }

    // Called by the program's startup in main() once the event loop can run.
    void InstallQuitSignals();

    // Errors never cross the event loop: each is written to stderr and shown once.
    bool notify(QObject* receiver, QEvent* event) override;
    void ReportError(const QString& what);

private:
    void _ApplicationAddMenuHandlers();
    void RecordOpenListWindows();
    void ReopenListWindows();
    void OnQuitSignal();

    std::unique_ptr<SummaryStore> summaries_;
    std::unique_ptr<NewLogsThread> theNewLogsThread_;
    std::unique_ptr<SystemActivity> SleepDisableHandle;
    QHash<QString, MenuHandler> menuHandlers_;
    QSocketNotifier* signalNotifier_ = nullptr;
    bool quitting_ = false;
    bool quitDone_ = false;
    bool showingError_ = false;
    QStringList errorsShown_;
};

}  // namespace ridod
