#include "core/NewLogsThread.h"

#include "core/SummaryStore.h"

#include <exception>
#include <utility>

namespace ridod {

NewLogsThread::NewLogsThread(SummaryStore& store, DiagnosticSink sink, std::chrono::milliseconds idleSleep)
    : store_(store)
    , sink_(std::move(sink))
    , idleSleep_(idleSleep)
{}

NewLogsThread::~NewLogsThread()
{
    stop();
}

void NewLogsThread::start()
{
    if (thread_.joinable() || stopRequested_.load())
        return;
    running_.store(true);
    thread_ = std::thread(&NewLogsThread::Event_Run, this);
}

void NewLogsThread::stop()
{
    {
        // Setting the flag under the rest mutex means the thread either sees it before it rests or is
        // already waiting and gets the notification: no wake-up is lost.
        const std::lock_guard<std::mutex> lock(restMutex_);
        stopRequested_.store(true);
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void NewLogsThread::Event_Run()
{
    while (!stopRequested_.load()) {
        bool queueEmpty = true;
        try {
            queueEmpty = CheckForNewEntry();
        } catch (const std::exception& error) {
            // The record has left the queue; whatever it did not reach is dropped, and the summaries
            // go on with the next one.
            report(QStringLiteral("digest: a record could not be folded: ") +
                   QString::fromUtf8(error.what()));
            queueEmpty = false;
        } catch (...) {
            report(QStringLiteral("digest: a record could not be folded"));
            queueEmpty = false;
        }
        if (queueEmpty)
            restUntilWokenOrTimedOut();
    }
    running_.store(false);
}

bool NewLogsThread::CheckForNewEntry()
{
    const FoldOutcome outcome = store_.foldOldest();
    if (sink_ && !outcome.diagnostic.isEmpty())
        sink_(outcome.diagnostic);
    return outcome.queueEmpty;
}

void NewLogsThread::report(const QString& text) const
{
    if (!sink_)
        return;
    try {
        sink_(text);
    } catch (...) {
        // Reporting a failure must not end the thread; the text is lost, as a discarded one would be.
    }
}

void NewLogsThread::restUntilWokenOrTimedOut()
{
    std::unique_lock<std::mutex> lock(restMutex_);
    idle_.store(true);
    wake_.wait_for(lock, idleSleep_, [this] { return stopRequested_.load(); });
    idle_.store(false);
}

}  // namespace ridod
