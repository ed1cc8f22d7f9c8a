/*
 * Implements the shared model. The constructor publishes the instance through a file-level pointer
 * that instance() reads, and registers two quit steps: writing the preferences and stopping the
 * digest thread. At start-up an unreadable or damaged settings file is moved aside; if it cannot
 * be moved, it is marked so that WritePrefs never writes over it. Problems reach the user through
 * TellUser, which holds notices while holding is on, and ReleaseNotices later posts them to the
 * event loop. The digest thread is built over the summary store and stopped both by its quit step
 * and by the destructor.
 */
#include "core/AppModel.h"

#include "chart/GTSeries.h"
#include "core/NewLogsThread.h"
#include "core/PreferencesFile.h"
#include "core/SummaryStore.h"
#include "core/TimesReceivedClass.h"
#include "intake/IntakeFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace ridod {

namespace {
// Points at the live model; only that model's own destructor clears it, so destroying some other
// model leaves it set.
AppModel* theModel = nullptr;
constexpr int kSecondsPerHour = 3600;
}  // namespace

AppModel::AppModel()
    : summaries_(std::make_unique<SummaryStore>())
{
    theModel = this;
    // Both lambdas capture this, so the quit sequence has to run while this model still exists.
    quitSequence_.Register(QuitStep::WritePreferences, nullptr, [this] { WritePrefs(); });
    quitSequence_.Register(QuitStep::StopDigestThread, nullptr, [this] { StopDigestThread(); });
}

AppModel::~AppModel()
{
    // Stops the digest thread before any member is destroyed; the thread was built over
    // *summaries_, which is destroyed after it.
    StopDigestThread();
    if (theModel == this)
        theModel = nullptr;
}

AppModel& AppModel::instance()
{
    // Throws instead of returning a dangling or null reference, so a call made before construction
    // or after destruction fails at once.
    if (!theModel)
        throw std::logic_error("the model is used before the application object made it");
    return *theModel;
}

QString AppModel::preferencesPath() const
{
    return PreferencesFile::defaultPath();
}

void AppModel::ReadPrefs()
{
    const auto result = PreferencesFile::read(preferencesPath(), *this);
    // A clean read, or one that only reports a minor error, leaves the file in place, and
    // WritePrefs saves over it at quit.
    if (!result.unreadable && !result.damaged) {
        if (!result.error.isEmpty())
            std::fprintf(stderr, "ridod: preferences: %s\n", qPrintable(result.error));
        return;
    }
    // The file still holds the user's settings, or more of them than could be taken: saving over
    // it at quit would lose them.
    const auto reason =
        result.unreadable ? PreferencesFile::AsideReason::Unreadable : PreferencesFile::AsideReason::Damaged;
    const QString what =
        result.unreadable
            ? QStringLiteral("The settings could not be read (%1); the program starts with the default "
                             "settings.")
                  .arg(result.error)
            : QStringLiteral("The settings file is damaged and could not be read whole (%1); "
                             "the settings after the damage have their default values.")
                  .arg(result.error);
    QString whyNotMoved;
    const QString kept =
        PreferencesFile::moveAside(preferencesPath(), QDateTime::currentDateTimeUtc(), &whyNotMoved, reason);
    // moveAside gives an empty path when the move failed, and whyNotMoved then holds the reason.
    if (kept.isEmpty()) {
        prefsMustNotBeSaved_ = true;
        TellUser(QStringLiteral("%1 The file could not be moved aside (%2). The program will not save its "
                                "settings, so the file stays as it is.")
                     .arg(what, whyNotMoved));
        return;
    }
    TellUser(QStringLiteral("%1 The file was kept as \"%2\".").arg(what, kept));
}

void AppModel::WritePrefs()
{
    if (prefsMustNotBeSaved_) {
        std::fprintf(
            stderr,
            "ridod: the preferences were not saved: the file that could not be read is kept as it is\n");
        return;
    }
    QString error;
    if (!PreferencesFile::write(preferencesPath(), *this, &error))
        TellUser(QStringLiteral("The settings could not be saved: %1").arg(error));
}

void AppModel::TellUser(const QString& text)
{
    std::fprintf(stderr, "ridod: %s\n", qPrintable(text));
    // Every notice is kept here, whether it is held, handed over, or dropped because no user
    // notice is set.
    toldUser_.append(text);
    if (holdingNotices_)
        heldNotices_.append(text);
    else if (userNotice_)
        userNotice_(text);
}

void AppModel::ReleaseNotices()
{
    holdingNotices_ = false;
    // exchange empties the held list before the post, so a second call has nothing to post again.
    const QStringList held = std::exchange(heldNotices_, {});
    // With no application object the held notices are not shown; they remain only on stderr and in
    // toldUser().
    if (held.isEmpty() || !QCoreApplication::instance())
        return;
    // Posted to the application object, which owns this model: a notice still waiting when the
    // program ends goes with it. The notice in force when they are shown is the one asked (a
    // signalled quit in between has taken the boxes away).
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, held] {
            // userNotice_ is read when the queued call runs, not when it is posted, so the notice
            // set at that moment is the one used.
            for (const QString& text : held)
                if (userNotice_)
                    userNotice_(text);
        },
        Qt::QueuedConnection);
}

void AppModel::SetUTCOffset()
{
    // Whole hours, truncated toward zero: +5:30 gives 5, -3:30 gives -3.
    utcOffset = QDateTime::currentDateTime().offsetFromUtc() / kSecondsPerHour;
}

bool AppModel::ShouldWeIgnoreMsgType(const QString& label) const
{
    return msgTypesToIgnore.contains(label);
}

void AppModel::ClearTheSummaries()
{
    summaries_->clearAll();
    // The charts keep their records and their last ranges until their next point.
    for (const auto& record : timesReceived) {
        if (!record->timesReceivedSeries)
            continue;
        record->timesReceivedSeries->myDataPoints.clear();
        record->timesReceivedSeries->fixRanges();
    }
}

QString AppModel::vlxFolderPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
           ridod::intake::kAppDataFolderName.toString();
}

void AppModel::CreateVlxFolderIfNeeded()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty())
        return;
    const QString folder = vlxFolderPath();
    if (!QDir().mkpath(folder))
        return;  // not writable: start-up goes on without it
    QFile marker(folder + "/" + kMarkerFileName);
    // An existing marker is left as it is, so it is written only once, by the first start that
    // finds the folder without one.
    if (marker.exists())
        return;
    if (marker.open(QIODevice::WriteOnly | QIODevice::Text))
        marker.write("temp\n");
}

void AppModel::WriteToSyslogWindow(const QString&) {}

void AppModel::WriteDebugMessage(const QString&) {}

void AppModel::StartDigestThread()
{
    theNewLogsThread_ = std::make_unique<NewLogsThread>(*summaries_);
    theNewLogsThread_->start();
}

void AppModel::StopDigestThread()
{
    // Does nothing when the thread was never started, so the quit step and the destructor can both
    // call it.
    if (theNewLogsThread_)
        theNewLogsThread_->stop();
}

}  // namespace ridod
