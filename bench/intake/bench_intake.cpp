// Speed and memory of the intake: loading a 500,000-line aircraft database, looking an aircraft
// up, and cutting a burst of 1,000 decoded messages as one tick would.
#include "intake/AircraftDatabase.h"
#include "intake/DecodedTextScan.h"
#include "intake/Highlighting.h"
#include "intake/MessageCutting.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace ridod::intake;

// The load benchmark checks the table size against this count, and lookup keys are taken modulo
// it.
constexpr int kDatabaseLines = 500'000;
constexpr int kBurstMessages = 1'000;

// The prefix is chosen by i % 8. The five letters are the base-26 digits of i, least significant
// first, so i = 27 gives "F-BBAAA". Because 26^5 exceeds 500,000, every line gets a distinct tail.
std::string Tail(int i)
{
    // Registrations shaped like the real ones: "N12345", "G-ABCD", "D-AIBC".
    static const char* const prefixes[] = {"N", "G-", "D-", "F-", "PH-", "C-", "VH-", "JA"};
    std::string tail = prefixes[i % 8];
    int n = i;
    for (int k = 0; k < 5; ++k) {
        tail.push_back(static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return tail;
}

std::string DatabaseLine(int i)
{
    // These are 27 columns: a numbered first field, the tail, a numbered seventh field, and
    // otherwise constant or empty values.
    const std::string cols[27] = {"a" + std::to_string(100000 + i),
                                  Tail(i),
                                  "BOEING",
                                  "Boeing",
                                  "737-8K2",
                                  "8K2",
                                  std::to_string(30000 + i),
                                  "B738",
                                  "",
                                  "Example Airlines",
                                  "EXAMPLE",
                                  "EXA",
                                  "EX",
                                  "Example Leasing Ltd",
                                  "",
                                  "2015-04-01",
                                  "2030-04-01",
                                  "",
                                  "2015",
                                  "",
                                  "",
                                  "2",
                                  "",
                                  "",
                                  "",
                                  "",
                                  ""};
    std::string line;
    for (int c = 0; c < 27; ++c)
        line += (c ? ",\"" : "\"") + cols[c] + "\"";
    return line;
}

// The generated database, written once per run.
const QString& DatabasePath()
{
    // The static directory lives until exit, so the file is written once and shared by every
    // benchmark in the run.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("aircraftDatabase.csv"));
        std::ofstream out(p.toStdString());
        // The header names only the first two columns, while each data line has 27.
        out << "\"icao24\",\"registration\"\n";
        for (int i = 0; i < kDatabaseLines; ++i)
            out << DatabaseLine(i) << '\n';
        return p;
    }();
    return path;
}

// Peak resident memory of the process in MB (VmHWM), reset before each measured load.
double PeakRssMB()
{
    // The path is Linux-specific. The function returns 0 when the file or the VmHWM key is
    // missing.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        // Skips the rest of the current line so that the next read lands on the next key.
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

void ResetPeakRss()
{
    // Writing "5" to clear_refs resets VmHWM to the current resident size, so each load's peak is
    // measured on its own.
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_AircraftDatabaseLoad(benchmark::State& state)
{
    const QString path = DatabasePath();
    double peakGrowth = 0;
    for (auto _ : state) {
        // Timing is paused around the memory reads and the table's destruction, so only
        // construction and reading are measured.
        state.PauseTiming();
        ResetPeakRss();
        const double before = PeakRssMB();
        state.ResumeTiming();
        auto table = std::make_unique<AircraftTable>();
        benchmark::DoNotOptimize(table->ReadFileAircraftDatabase(path));
        state.PauseTiming();
        // Keeps the largest growth seen over the three iterations.
        peakGrowth = std::max(peakGrowth, PeakRssMB() - before);
        if (table->size() != kDatabaseLines)
            state.SkipWithError("not every line was loaded");
        table.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MB"] = peakGrowth;
}
BENCHMARK(BM_AircraftDatabaseLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

const AircraftTable& LoadedTable()
{
    // The table is built once and reused by the lookup and cutting benchmarks, so their timings
    // exclude the load.
    static const auto table = [] {
        auto t = std::make_unique<AircraftTable>();
        t->ReadFileAircraftDatabase(DatabasePath());
        return t;
    }();
    return *table;
}

void BM_AircraftLookup(benchmark::State& state)
{
    const AircraftTable& table = LoadedTable();
    // Registrations as they arrive: padded with dots to 7 characters.
    std::vector<QString> keys;
    for (int i = 0; i < 1024; ++i) {
        // Multiplying by 7919 modulo the line count spreads the keys over the table. A 6-character
        // "N" tail gets one leading dot, and an 8-character "PH-" tail gets none, since max(0, -1)
        // is 0.
        QString r = QString::fromStdString(Tail((i * 7919) % kDatabaseLines));
        keys.push_back(QString(std::max<qsizetype>(0, 7 - r.size()), u'.') + r);
    }
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        // Masking with 1023 cycles through the 1024 prepared keys.
        const auto row = table.FindRow(keys[i++ & 1023]);
        found += row.has_value();
        benchmark::DoNotOptimize(row);
    }
    // Every key comes from a stored line, so any miss marks the run as failed.
    if (found != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("lookup missed a stored aircraft");
}
BENCHMARK(BM_AircraftLookup);

void BM_AircraftLookupWithDetails(benchmark::State& state)
{
    const AircraftTable& table = LoadedTable();
    // Tail(8000) starts with "N" because 8000 % 8 is 0. Dropping that letter and prefixing ".N"
    // gives the 7-character padded form.
    const QString key = QStringLiteral(".N") + QString::fromStdString(Tail(8000)).mid(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AircraftDetails(table, key));
    }
}
BENCHMARK(BM_AircraftLookupWithDetails);

void BM_CutBurstOf1000Messages(benchmark::State& state)
{
    const AircraftTable& table = LoadedTable();
    std::vector<QString> burst;
    for (int i = 0; i < kBurstMessages; ++i) {
        QString reg = QString::fromStdString(Tail(i * 37));
        // After padding, the registration is cut to at most 7 characters.
        reg = QString(std::max<qsizetype>(0, 7 - reg.size()), u'.') + reg.left(7);
        burst.push_back(reg + QStringLiteral("  H1 G 3\r\nD65CAF7728#DFB00000/V206,05,124,183,02,00,00000/"
                                             "V3XX,XX,XXX,XXX,XXXX/V7044,078,00081,22222222222111/\r\n"));
    }
    HighlightSettings highlight;
    highlight.words = {QStringLiteral("ba 1"), QStringLiteral("AF77"), QStringLiteral("ridod")};
    highlight.highlightText = true;
    const QString frequency = QStringLiteral("131.550");
    for (auto _ : state) {
        for (const QString& raw : burst) {
            const auto m = CompleteDecodedMessage(raw, frequency, table);
            benchmark::DoNotOptimize(HighlightDecodeText(m->displayText, highlight));
        }
    }
    // Reports messages per second rather than bursts per second.
    state.SetItemsProcessed(state.iterations() * kBurstMessages);
}
BENCHMARK(BM_CutBurstOf1000Messages)->Unit(benchmark::kMillisecond);

// A full text buffer: as many messages of the recording's shape as fit, cut in one tick.
void BM_ScanFullTextBuffer(benchmark::State& state)
{
    const std::string message = ".F-GTAE  H1 G 3\r\nD65CAF7728#DFB00000/V206,05,124,183,02,00,00000/\r\n\x01";
    std::string buffer;
    // Whole copies are appended only while the total stays below kMaxScanCount.
    while (buffer.size() + message.size() < static_cast<size_t>(kMaxScanCount))
        buffer += message;
    const int64_t count = static_cast<int64_t>(buffer.size()) - 1;
    // The rest of the buffer is zero-filled up to kTextBufBytes, so the scan receives a full-sized
    // buffer.
    buffer.resize(static_cast<size_t>(kTextBufBytes), '\0');
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanDecodedText(buffer.data(), kTextBufBytes, count));
}
BENCHMARK(BM_ScanFullTextBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
