// Speed of the summary windows over many rows, the whole program running headless against the
// recording stand-in library:
// - one rebuild of the planes window over 50,000 aircraft (goal: under 50 ms);
// - opening a messages window over 100,000 messages of one aircraft (goal: under 1 s);
// - with the planes, flights and message-label windows open over 50,000 keys each and decoded text
//   flowing through the main window, the longest time the main thread goes without running a 5 ms
//   timer (goal: under 100 ms).
#include "app/App.h"
#include "core/LogClass.h"
#include "core/PreferencesFile.h"
#include "core/SummaryStore.h"
#include "mainwindow/Window1.h"
#include "messagewindows/MessageListWindow.h"
#include "messagewindows/MessagesWindow.h"
#include "summarywindows/FlightsWindow.h"
#include "summarywindows/PlanesWindow.h"
#include "support/AppBenchmarks.h"
#include "support/StandInLibrary.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <QPlainTextEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace ridod;

namespace {

constexpr int kKeys = 50'000;
constexpr int kOneKeyMessages = 100'000;
constexpr char kBusyTail[] = ".BUSY01";
// Long enough for each list window's five-second timer to rebuild it twice.
constexpr int kStallRunMs = 10'500;
constexpr int kProbePeriodMs = 5;
constexpr int kFeedPeriodMs = 250;
constexpr int kMessagesPerFeed = 20;
constexpr int64_t kFirstSecond = 1'700'000'000;

StandInLibrary* theLibrary = nullptr;

// Distinct two-character labels for every key: the label summary keys on two characters.
QString labelOf(int i)
{
    constexpr char16_t kBase = 0x4E00;
    return QString(QChar(static_cast<char16_t>(kBase + i / 256))) +
           QChar(static_cast<char16_t>(kBase + i % 256));
}

void fillSummaries(SummaryStore& store)
{
    for (int i = 0; i < kKeys; ++i) {
        const QString tail = QStringLiteral(".N%1").arg(i, 5, 10, QChar(u'0'));
        const QString flight = QStringLiteral("FL%1").arg(i, 5, 10, QChar(u'0'));
        store.fold(LogClass{kFirstSecond + i, tail,
                            tail + "  " + labelOf(i) + " 2 3\r\nM01A" + flight + " POS\r\n", flight, 131550});
    }
    for (int i = 0; i < kOneKeyMessages; ++i)
        store.fold(
            LogClass{kFirstSecond + i, kBusyTail,
                     QStringLiteral("%1  H1 2 3 (131.550)\r\nM%2ABC123 POSITION REPORT 52N 004E FL350\r\n")
                         .arg(kBusyTail)
                         .arg(i % 100, 2, 10, QChar(u'0')),
                     "ABC123", 131550});
}

void BM_RebuildFiftyThousandPlaneRows(benchmark::State& state)
{
    PlanesWindow& planes = *PlanesWindow::instance();
    planes.Timer1()->stop();
    // The user has sorted by count and selected a row: the rebuild sorts and finds it again.
    planes.Listbox1()->sortByColumn(1, Qt::DescendingOrder);
    planes.selectRow(kKeys / 2);
    for (auto _ : state)
        planes.UpdateTheList();
    state.counters["rows"] = planes.model().rowCount();
    planes.close();
}
BENCHMARK(BM_RebuildFiftyThousandPlaneRows)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenMessagesWindowOverHundredThousandMessages(benchmark::State& state)
{
    for (auto _ : state) {
        auto* window = new MessagesWindow;
        window->init(kBusyTail);
        // Until the window has shown its first screen of text.
        window->TextArea1()->repaint();
        state.PauseTiming();
        if (window->nextMsgToDisplay() != kOneKeyMessages)
            state.SkipWithError("the window did not take every message");
        delete window;
        state.ResumeTiming();
    }
    state.counters["messages"] = kOneKeyMessages;
}
BENCHMARK(BM_OpenMessagesWindowOverHundredThousandMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LongestStallWithThreeListWindowsOpen(benchmark::State& state)
{
    Window1& main = *Window1::existing();
    for (auto _ : state) {
        PlanesWindow::instance();
        FlightsWindow::instance();
        MessageListWindow::instance();
        QElapsedTimer clock;
        clock.start();
        int64_t last = 0;
        int64_t longest = 0;
        int fed = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const int64_t now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        // Decoded text keeps arriving for the main window's tick to cut, show and queue.
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            std::string text;
            for (int m = 0; m < kMessagesPerFeed; ++m, ++fed)
                text +=
                    ".FEED" + std::to_string(fed % 100) + "  H1 2 3\r\nM01AAB1234 POSITION REPORT\r\n\x01";
            theLibrary->queueText(0, text);
        });
        QEventLoop loop;
        QTimer::singleShot(kStallRunMs, &loop, &QEventLoop::quit);
        probe.start(kProbePeriodMs);
        feed.start(kFeedPeriodMs);
        main.Timer1()->start();
        loop.exec();
        main.Timer1()->stop();
        state.SetIterationTime(static_cast<double>(longest) / 1000.0);
        state.counters["longest_stall_ms"] = static_cast<double>(longest);
        state.counters["messages_fed"] = fed;
    }
}
BENCHMARK(BM_LongestStallWithThreeListWindowsOpen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInTheApp(
        argc, argv, theLibrary,
        [](AppSettings& settings) {
            settings.prefsFrequency[0] = "131.550";
            settings.prefsUpdateMessagesWindows = true;
        },
        [](App& app) { fillSummaries(app.model().summaries()); });
}
