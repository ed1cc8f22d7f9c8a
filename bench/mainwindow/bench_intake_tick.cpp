// Speed of the main window's 250 ms tick: sixteen idle decoders, and a burst of 1,000 messages in
// one tick with the decoder's and the "Combined" text areas trimmed on the way. Runs the whole
// program headless against the recording stand-in library.
#include "app/App.h"
#include "core/PreferencesFile.h"
#include "mainwindow/Window1.h"
#include "support/AppBenchmarks.h"
#include "support/StandInLibrary.h"

#include <QTextEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace ridod;

namespace {

constexpr int kDecoders = 16;
constexpr int kBurstMessages = 1'000;
// Just past the point where a tick trims an area.
constexpr int kFullAreaChars = 40'001;

StandInLibrary* theLibrary = nullptr;

Window1& TheWindow()
{
    return *Window1::existing();
}

void BM_TickSixteenIdleDecoders(benchmark::State& state)
{
    Window1& window = TheWindow();
    for (auto _ : state)
        window.Timer1_Action();
}
BENCHMARK(BM_TickSixteenIdleDecoders)->Unit(benchmark::kMicrosecond);

// One tick that finds the decoder's area and "Combined" full, then shows 1,000 messages spread over
// the sixteen decoders (each decoder hands out at most 9,999 bytes per call).
void BM_TickBurstOfMessages(benchmark::State& state)
{
    Window1& window = TheWindow();
    // Earlier messages: short lines, as decoded text is.
    QString full;
    while (full.size() < kFullAreaChars)
        full += QStringLiteral(".N12345  H1 2 3 (131.550)\nM01AAB1234 POSITION REPORT\n\n");
    full.truncate(kFullAreaChars);
    for (auto _ : state) {
        state.PauseTiming();
        for (int d = 0; d < kDecoders; ++d)
            window.TextAreaDecode(d)->clear();
        window.TextAreaDecode(0)->setPlainText(full);
        window.combinedTextArea()->setPlainText(full);
        for (int d = 0; d < kDecoders; ++d) {
            std::string text;
            for (int m = d; m < kBurstMessages; m += kDecoders)
                text += ".N" + std::to_string(10000 + m) + "  H1 2 3\r\nM01AAB" +
                        std::to_string(1000 + m % 9000) + " POSITION REPORT 52N 004E FL350\r\n\x01";
            theLibrary->queueText(d, text);
        }
        state.ResumeTiming();
        window.Timer1_Action();
    }
    state.counters["messages"] = kBurstMessages;
}
BENCHMARK(BM_TickBurstOfMessages)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInTheApp(argc, argv, theLibrary, [](AppSettings& settings) {
        settings.prefsNumDecoders = kDecoders;
        for (int d = 0; d < kDecoders; ++d)
            settings.prefsFrequency[static_cast<size_t>(d)] = QString::number(131.0 + 0.025 * d, 'f', 3);
    });
}
