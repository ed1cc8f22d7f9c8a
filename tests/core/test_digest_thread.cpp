// The digest thread: it folds what is queued, rests on an empty queue, stops when told (woken, not
// timed out), survives a failure, and keeps the summaries whole while the main thread works beside it.
#include "core/NewLogsThread.h"
#include "core/SummaryStore.h"
#include "support/LogRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace ridod;

namespace {

using namespace std::chrono_literals;

// Generous enough for a slow sanitizer build; a healthy run finishes in milliseconds.
constexpr auto kWaitLimit = 20s;
// Long enough that a stop which only timed out would fail the test instead of passing it.
constexpr auto kLongRest = 60s;

bool waitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(DigestThread, FoldsTheQueueOldestFirstThenRests)
{
    SummaryStore store;
    std::mutex seenMutex;
    QStringList seen;
    NewLogsThread digest(
        store,
        [&](const QString& text) {
            const std::lock_guard<std::mutex> lock(seenMutex);
            seen.append(text);
        },
        kLongRest);

    store.appendToLog(record(1, "B", "F1", "a b H1", 131550));
    store.appendToLog(record(2, "A", "F1", "a b H1", 131725));
    store.appendToLog(record(3, "B", "F2", "a b Q0", 131550));
    digest.start();
    ASSERT_TRUE(waitUntil([&] { return digest.isIdle(); }));

    EXPECT_EQ(store.queueLength(), 0);
    EXPECT_EQ(store.planeKeys(), (QStringList{"B", "A"}));
    EXPECT_EQ(store.planeMessagesFrom("B", 0).texts, (QStringList{"a b H1", "a b Q0"}));
    EXPECT_EQ(store.flightRow("F1").value().count, 2);
    EXPECT_TRUE(store.isConsistent());
    {
        const std::lock_guard<std::mutex> lock(seenMutex);
        EXPECT_EQ(seen, (QStringList{"new key messagesForFrequencyDict 131550",
                                     "new key messagesForFrequencyDict 131725"}));
    }
    digest.stop();
    EXPECT_FALSE(digest.isRunning());
}

TEST(DigestThread, StopWakesARestingThreadAndLeavesQueuedRecordsUnfolded)
{
    SummaryStore store;
    NewLogsThread digest(store, {}, kLongRest);
    digest.start();
    ASSERT_TRUE(digest.isRunning());
    ASSERT_TRUE(waitUntil([&] { return digest.isIdle(); }));

    // Queued during the rest: the thread is not woken for it, and stopping does not fold it.
    store.appendToLog(record(1, "P", "F", "late", 1));
    auto stopped = std::async(std::launch::async, [&] { digest.stop(); });
    ASSERT_EQ(stopped.wait_for(kWaitLimit), std::future_status::ready)
        << "stop() waited for the rest to time out instead of waking the thread";
    EXPECT_FALSE(digest.isRunning());
    EXPECT_EQ(store.queueLength(), 1);
    EXPECT_TRUE(store.planeKeys().isEmpty());

    digest.stop();  // a second stop, and the destructor's, are harmless
}

TEST(DigestThread, StopWithoutStartAndNoRestartAfterStop)
{
    SummaryStore store;
    NewLogsThread digest(store, {}, kLongRest);
    digest.stop();
    EXPECT_FALSE(digest.isRunning());
    digest.start();
    EXPECT_FALSE(digest.isRunning());
}

TEST(DigestThread, GoesOnAfterAFailureDuringAFold)
{
    SummaryStore store;
    std::atomic<int> calls{0};
    NewLogsThread digest(
        store,
        [&](const QString&) {
            ++calls;
            throw std::runtime_error("sink failed");
        },
        1ms);
    for (int i = 0; i < 3; ++i)
        store.appendToLog(record(i, QStringLiteral("P%1").arg(i), "F", "a b H1", 131000 + i));
    digest.start();

    ASSERT_TRUE(waitUntil([&] { return store.queueLength() == 0 && store.planeKeys().size() == 3; }));
    EXPECT_TRUE(digest.isRunning());
    EXPECT_GE(calls.load(), 3);
    store.appendToLog(record(9, "after", "F", "a b H1", 131000));
    ASSERT_TRUE(waitUntil([&] { return store.planeRow("after").has_value(); }));
    EXPECT_TRUE(store.isConsistent());
}

// The main thread appends, reads rows and clears while the digest thread folds. Every state a reader
// can see must be whole: a fold seen entirely or not at all.
TEST(DigestThread, StaysConsistentWhileTheMainThreadAppendsReadsAndClears)
{
    constexpr int kRecords = 4000;
    constexpr int kReadEvery = 50;
    constexpr int kClearEvery = 1100;
    constexpr int kFinalRecords = 600;

    SummaryStore store;
    NewLogsThread digest(store, {}, 1ms);
    digest.start();

    auto makeRecord = [](int i) {
        const QString flight = i % 5 == 0 ? QString() : QStringLiteral("F%1").arg(i % 23);
        const QString msg = QStringLiteral(".P%1  L%2 2 S%3").arg(i % 37).arg(i % 7).arg(i);
        return record(i, QStringLiteral(".P%1").arg(i % 37), flight, msg, 131000 + (i % 4) * 25);
    };

    // The reads below must meet the digest thread's work, not only an empty store.
    int rowsRead = 0;
    int slicesRead = 0;
    for (int i = 0; i < kRecords; ++i) {
        store.appendToLog(makeRecord(i));
        if (i % kReadEvery == 0) {
            // Left to itself the loop can end before the thread's first fold: keep it close behind.
            ASSERT_TRUE(waitUntil([&] { return store.queueLength() <= kReadEvery; }));
            ASSERT_TRUE(store.isConsistent()) << "after " << i << " appends";
            for (const SightingRow& row : store.planeRows()) {
                ++rowsRead;
                ASSERT_GE(row.count, 1);
                ASSERT_LE(row.firstSeconds, row.lastSeconds);
            }
            for (const SightingRow& row : store.flightRows())
                ASSERT_GE(row.count, 1);
            for (const LabelRow& row : store.labelRows())
                ASSERT_GE(row.count, 1);
            for (const FrequencyRow& row : store.frequencyRows())
                ASSERT_GE(row.count, 1);
            const MessagesSlice slice = store.planeMessagesFrom(QStringLiteral(".P%1").arg(i % 37), 0);
            if (slice.found) {
                ++slicesRead;
                ASSERT_EQ(slice.texts.size(), slice.listLength);
            }
        }
        if (i % kClearEvery == kClearEvery - 1)
            store.clearAll();
    }
    EXPECT_GT(rowsRead, 0);
    EXPECT_GT(slicesRead, 0);
    ASSERT_TRUE(waitUntil([&] { return store.queueLength() == 0; }));

    // A known batch after a last clearing, so every total can be checked exactly.
    store.clearAll();
    for (int i = kRecords; i < kRecords + kFinalRecords; ++i)
        store.appendToLog(makeRecord(i));
    ASSERT_TRUE(waitUntil([&] { return store.queueLength() == 0; }));
    digest.stop();

    ASSERT_TRUE(store.isConsistent());
    auto sumCounts = [](const QList<SightingRow>& rows) {
        int64_t total = 0;
        for (const SightingRow& row : rows)
            total += row.count;
        return total;
    };
    const QList<SightingRow> planes = store.planeRows();
    const QList<SightingRow> flights = store.flightRows();
    EXPECT_EQ(planes.size(), 37);
    EXPECT_EQ(sumCounts(planes), kFinalRecords);
    EXPECT_EQ(sumCounts(flights), kFinalRecords);
    for (const SightingRow& row : planes)
        EXPECT_EQ(store.planeMessagesFrom(row.key, 0).listLength, row.count) << row.key.toStdString();
    for (const SightingRow& row : flights)
        EXPECT_EQ(store.flightMessagesFrom(row.key, 0).listLength, row.count) << row.key.toStdString();
    EXPECT_EQ(store.planeKeys().size(), planes.size());
    EXPECT_EQ(store.flightKeys().size(), flights.size());

    qsizetype labelled = 0;
    for (const LabelRow& row : store.labelRows())
        labelled += row.count;
    qsizetype byFrequency = 0;
    for (const FrequencyRow& row : store.frequencyRows())
        byFrequency += row.count;
    EXPECT_EQ(labelled, kFinalRecords);
    EXPECT_EQ(byFrequency, kFinalRecords);
    EXPECT_EQ(store.labelRows().size(), 7);
    EXPECT_EQ(store.frequencyRows().size(), 4);
}

}  // namespace
