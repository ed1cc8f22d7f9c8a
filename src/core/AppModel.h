// The model the windows share: every setting (through AppSettings), the summary store with its
// digest thread, the per-frequency rate records and the quit sequence. It needs no widgets; the
// application object owns the one instance, and windows reach it through AppModel::instance().
#pragma once

#include "core/AppSettings.h"
#include "core/QuitSequence.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace ridod {

class NewLogsThread;
class SummaryStore;
struct TimesReceivedClass;

class AppModel : public AppSettings {
public:
    // The product's name as the user sees it: window and box titles, the desktop's lists.
    static constexpr char kProductName[] = "Vandrel RIDOD";
    static constexpr char kMarkerFileName[] = "temp";

    // Registers its own quit steps: writing the preferences and stopping the digest thread.
    AppModel();
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    // The one model; only valid while the application object that owns it lives.
    static AppModel& instance();

    // Settings file: read once at start-up, written once at quit.
    void ReadPrefs();
    void WritePrefs();
    QString preferencesPath() const;

    void SetUTCOffset();
    bool ShouldWeIgnoreMsgType(const QString& label) const;
    // Empties the ten summaries; the rate charts keep their records and last ranges.
    void ClearTheSummaries();
    QString vlxFolderPath() const;
    void CreateVlxFolderIfNeeded();

    // A problem the user must know of (a settings file kept aside, a failed save, a port that is
    // taken): always written to stderr and kept in toldUser(), and handed to the notice the
    // application object set, which shows it when there is a screen to show it on.
    using UserNotice = std::function<void(const QString& text)>;
    void SetUserNotice(UserNotice notice) { userNotice_ = std::move(notice); }
    void TellUser(const QString& text);
    const QStringList& toldUser() const { return toldUser_; }
    // While the program starts, notices are held: a box nobody has answered yet must not keep the
    // decoders, the tick and the digest thread from starting on a receiver left to run on its own.
    // Release hands each held notice to the user notice on the event loop's next turn, in order,
    // once the start-up has run to its end; from then on notices are handed over at once.
    void HoldNotices() { holdingNotices_ = true; }
    void ReleaseNotices();

    // The two diagnostic sinks; both discard what they are given.
    void WriteToSyslogWindow(const QString& text);
    void WriteDebugMessage(const QString& text);

    // The summary store holds the queue toLog and the ten dictionaries behind its one lock; the
    // rate records belong to the main thread.
    SummaryStore& summaries() { return *summaries_; }
    std::vector<std::unique_ptr<TimesReceivedClass>> timesReceived;

    // The digest thread runs from start-up until its quit step.
    void StartDigestThread();
    NewLogsThread* theNewLogsThread() const { return theNewLogsThread_.get(); }

    QuitSequence& quitSequence() { return quitSequence_; }

private:
    void StopDigestThread();

    std::unique_ptr<SummaryStore> summaries_;
    std::unique_ptr<NewLogsThread> theNewLogsThread_;
    QuitSequence quitSequence_;
    UserNotice userNotice_;
    QStringList toldUser_;
    bool holdingNotices_ = false;
    QStringList heldNotices_;
    // The settings file could be neither read nor moved aside: it is left for the user to rescue.
    bool prefsMustNotBeSaved_ = false;
};

}  // namespace ridod
