// The digest thread: folds the queued messages of the summary store, oldest first, into its summaries.
// The application starts one at start-up and stops it at quit, after the preferences are written.
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// How long the thread rests when it finds the queue empty.

namespace ridod {

class SummaryStore;

inline constexpr std::chrono::milliseconds kDigestIdleSleep{1000};

class NewLogsThread {
public:
    // Receives the thread's diagnostic texts; called on the digest thread, never under the store's lock.
    using DiagnosticSink = std::function<void(const QString&)>;

    explicit NewLogsThread(SummaryStore& store, DiagnosticSink sink = {},
                           std::chrono::milliseconds idleSleep = kDigestIdleSleep);
    ~NewLogsThread();
    NewLogsThread(const NewLogsThread&) = delete;
    NewLogsThread& operator=(const NewLogsThread&) = delete;

    // Starts the thread; a second call while it runs does nothing. Not restartable once stopped.
    void start();
    // Asks the thread to end, wakes it from its rest and joins it. Records still queued stay unfolded.
    void stop();

    bool isRunning() const { return running_.load(); }
    // True while the thread rests on an empty queue.
    bool isIdle() const { return idle_.load(); }

private:
    void Event_Run();
    // Folds at most one queued record; returns whether the queue was empty afterwards.
    bool CheckForNewEntry();
    void report(const QString& text) const;
    void restUntilWokenOrTimedOut();

    SummaryStore& store_;
    DiagnosticSink sink_;
    std::chrono::milliseconds idleSleep_;

    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> idle_{false};
    std::mutex restMutex_;  // only pairs with wake_; guards no shared data
    std::condition_variable wake_;
    std::thread thread_;
};

}  // namespace ridod
