// ridod-decode: decodes a recording through the decoder library exactly as the program feeds a
// file (decoder 0, 720,000-sample chunks) and prints one line per message.
#include <algorithm>
#include <atomic>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>

#include "decoderlib/DecoderLibrary.h"
#include "recording.h"
#include "ridod_decoder_api.h"

using namespace ridod;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunkSamples = 720000;  // what the program passes every 200 ms
constexpr std::int64_t kDecoder = 0;
// The decoder is idle once its level reads back a marker fed after the file: half a second of it,
// more than the quarter second the level looks back over however its measuring blocks fall.
constexpr std::size_t kMarkerSamples = RIDOD_SAMPLE_RATE / 2;
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr char kUsage[] =
    "usage: ridod-decode [--stats] RECORDING.wav|RECORDING.s16\n"
    "  Decodes a 48 kHz mono recording of any length and prints one line per message.\n"
    "  --stats    also print the good and bad packet counts\n"
    "  -h, --help print this help\n"
    "  Each message is written out as soon as it is decoded. The recording may be a pipe that\n"
    "  pauses: the decoder is given up (status 2) only when it has not finished 60 s\n"
    "  (RIDOD_DECODE_IDLE_WAIT=SECONDS) plus the audio's length after the last piece of input\n"
    "  reached it. A failed write, or a WAV file shorter than its header says (named after the\n"
    "  messages it holds), ends with status 1.\n";
// Often enough that a message is on the output well within a second of being decoded, while the
// main thread may be waiting for input that pauses.
constexpr auto kPrintInterval = std::chrono::milliseconds(100);
constexpr auto kRetryInterval = std::chrono::milliseconds(10);
// How long the decoder may take over what it was given before it is taken to have stopped: this,
// plus the length of the audio fed so far, counted from the moment the last piece went in, so that
// time spent waiting for the input (a pipe that pauses) never counts.
constexpr std::chrono::seconds kMinIdleWait{60};
constexpr char kIdleWaitVariable[] = "RIDOD_DECODE_IDLE_WAIT";

struct Stats {
    std::size_t samples = 0;  // fed to the decoder so far
    double longestFeedMs = 0;
    double totalFeedMs = 0;
    int feeds = 0;
};

// One decoded message as one output line: CR and LF become blanks.
std::string messageLine(std::string message)
{
    std::replace(message.begin(), message.end(), '\r', ' ');
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the decoded messages from the library and prints them, each written out at once, on a
// thread of its own: the main thread may sit in a read of input that pauses for any length of
// time, and what was decoded before the pause must not wait for it. Only this object reads the
// library's text, so the lines keep their order; the library's text queue is made to be read by
// one thread while others feed it.
class Printer {
public:
    explicit Printer(DecoderLibrary& lib)
        : lib_(lib)
    {}

    void start()
    {
        thread_ = std::jthread([this](std::stop_token stop) {
            std::mutex mutex;
            std::condition_variable_any wake;
            std::unique_lock lock(mutex);
            while (!stop.stop_requested()) {
                printPending();
                wake.wait_for(lock, stop, kPrintInterval, [] { return false; });
            }
        });
    }

    // Stops the thread and prints what the library still holds.
    void finish()
    {
        if (thread_.joinable()) {
            thread_.request_stop();
            thread_.join();
        }
        printPending();
    }

    // True once a write failed, which has been named; nothing is printed after it.
    bool failed() const { return failed_.load(); }

    // Everything the library holds now.
    void printPending()
    {
        for (;;) {
            const std::int64_t count =
                lib_.ReadRidodDecodeText(buffer_.data(), RIDOD_TEXT_READ_LIMIT, kDecoder);
            if (count <= 0 || count >= RIDOD_TEXT_READ_LIMIT)
                return;
            for (std::int64_t i = 0; i < count; ++i) {
                if (buffer_[i] == RIDOD_MESSAGE_END) {
                    printLine(messageLine(message_) + '\n');
                    message_.clear();
                } else {
                    message_.push_back(buffer_[i]);
                }
            }
        }
    }

private:
    void printLine(const std::string& line)
    {
        if (failed())
            return;
        // Flushed line by line: a pipe or a file is read while the tool still runs, and a signal
        // that ends it must find every printed line already written.
        if (std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0)
            return;
        const int error = errno;
        failed_.store(true);
        std::fprintf(stderr, "ridod-decode: cannot write the messages: %s\n", std::strerror(error));
    }

    DecoderLibrary& lib_;
    std::vector<char> buffer_ = std::vector<char>(RIDOD_TEXT_BUFFER_BYTES);
    std::string message_;  // a message not yet ended
    std::atomic<bool> failed_{false};
    std::jthread thread_;
};

// RIDOD_DECODE_IDLE_WAIT=SECONDS in place of the minute; anything but a whole number of seconds
// from 1 to a day leaves the minute.
std::chrono::seconds minIdleWait()
{
    const QByteArray text = qgetenv(kIdleWaitVariable);
    if (text.isEmpty())
        return kMinIdleWait;
    bool ok = false;
    const long long seconds = text.toLongLong(&ok);
    if (!ok || seconds < 1 || seconds > 24 * 3600) {
        std::fprintf(stderr,
                     "ridod-decode: %s=%s is not a number of seconds from 1 to 86400; waiting %lld s\n",
                     kIdleWaitVariable, text.constData(), static_cast<long long>(kMinIdleWait.count()));
        return kMinIdleWait;
    }
    return std::chrono::seconds(seconds);
}

// From now, when the decoder must have taken what it was given and be done with it.
Clock::time_point workDeadline(const Stats& stats, std::chrono::seconds minIdleWait)
{
    return Clock::now() + minIdleWait + std::chrono::seconds(stats.samples / RIDOD_SAMPLE_RATE);
}

// Hands one chunk to the library; a chunk it refuses (its queue is full, seen as one more lost
// packet) is offered again a moment later, until the deadline or until the output fails.
bool feed(DecoderLibrary& lib, const std::vector<float>& samples, Stats& stats, Clock::time_point deadline,
          const Printer& printer)
{
    for (;;) {
        const std::int64_t lostBefore = lib.GetNumberOfLostPackets();
        const auto start = Clock::now();
        lib.DoRidodDecode(kDecoder, samples.data(), static_cast<std::int64_t>(samples.size()));
        const double ms = msSince(start);
        stats.longestFeedMs = std::max(stats.longestFeedMs, ms);
        stats.totalFeedMs += ms;
        ++stats.feeds;
        if (lib.GetNumberOfLostPackets() == lostBefore)
            return true;
        if (Clock::now() > deadline || printer.failed())
            return false;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

// The largest level that no sample of the file reaches, so that reading it back can only mean
// that the marker is being measured.
float markerLevel(const std::bitset<32769>& levelsSeen)
{
    for (int v = 32767; v > 0; --v) {
        if (!levelsSeen[static_cast<std::size_t>(v)])
            return static_cast<float>(v);
    }
    return 32767.0f;
}

// Feeds the recording, read a chunk at a time so that its length does not matter, noting every
// level it reaches. Returns the exit status: 0 once all of it went in.
int feedRecording(DecoderLibrary& lib, ridod::recording::RecordingReader& reader,
                  std::bitset<32769>& levelsSeen, Stats& stats, std::chrono::seconds minIdleWait,
                  const Printer& printer)
{
    std::vector<float> chunk;
    for (auto samples = reader.read(kChunkSamples); !samples.empty(); samples = reader.read(kChunkSamples)) {
        if (printer.failed())
            return 1;  // nothing decoded from here on could be written
        chunk.assign(samples.begin(), samples.end());
        for (float s : chunk)
            levelsSeen[static_cast<std::size_t>(s < 0 ? -s : s)] = true;
        stats.samples += chunk.size();
        // The chunk is here: only from now does the decoder's time count.
        if (!feed(lib, chunk, stats, workDeadline(stats, minIdleWait), printer)) {
            if (printer.failed())
                return 1;
            std::fprintf(stderr, "ridod-decode: the decoder stopped taking samples\n");
            return 2;
        }
    }
    if (!reader.error().empty()) {
        std::fprintf(stderr, "ridod-decode: %s\n", reader.error().c_str());
        return 1;
    }
    return 0;
}

// Feeds the recording, then waits for the decoder to be done with it. Returns the exit status.
int decode(DecoderLibrary& lib, ridod::recording::RecordingReader& reader, Stats& stats,
           const Printer& printer)
{
    std::bitset<32769> levelsSeen;
    const std::chrono::seconds idleWait = minIdleWait();
    if (const int status = feedRecording(lib, reader, levelsSeen, stats, idleWait, printer); status != 0)
        return status;

    // The whole recording is in: from here on the decoder only works off what it holds.
    const float marker = markerLevel(levelsSeen);
    const std::vector<float> markerSamples(kMarkerSamples, marker);
    const auto idleDeadline = workDeadline(stats, idleWait);
    feed(lib, markerSamples, stats, idleDeadline, printer);
    while (lib.GetRidodInputVolume(kDecoder) != static_cast<std::int64_t>(marker)) {
        if (printer.failed())
            return 1;
        if (Clock::now() > idleDeadline) {
            std::fprintf(stderr, "ridod-decode: the decoder did not finish in time\n");
            return 2;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return 0;
}

int run(const std::string& path, bool withStats)
{
    // A file without samples is no error: it decodes to nothing.
    ridod::recording::RecordingReader reader(path);
    if (!reader.error().empty()) {
        std::fprintf(stderr, "ridod-decode: %s\n", reader.error().c_str());
        return 1;
    }
    if (reader.sampleRate() != RIDOD_SAMPLE_RATE) {
        std::fprintf(stderr, "ridod-decode: the recording is not at %d Hz\n", RIDOD_SAMPLE_RATE);
        return 1;
    }

    // Loaded by name the way the application loads it; a missing entry point throws when called.
    DecoderLibrary& lib = DecoderLibrary::instance();
    lib.load(DecoderLibrary::defaultPath());
    lib.CreateRidodBackgroundThread(lib.planeTable(), 0);

    Printer printer(lib);
    // Once here, so that a library without the text entry point throws on this thread, where it
    // is caught, and never on the printer's.
    printer.printPending();
    printer.start();
    Stats stats;
    const auto start = Clock::now();
    const int status = decode(lib, reader, stats, printer);
    printer.finish();
    if (status != 0)
        return status;
    if (printer.failed())
        return 1;
    const double elapsedMs = msSince(start);

    if (withStats) {
        const double audioSeconds = static_cast<double>(stats.samples) / RIDOD_SAMPLE_RATE;
        std::fprintf(stderr,
                     "audio %.1f s, decoded in %.1f ms (%.0f times real time); %d DoRidodDecode calls, "
                     "longest %.3f ms, mean %.3f ms; good %lld, bad %lld\n",
                     audioSeconds, elapsedMs, audioSeconds * 1000.0 / std::max(elapsedMs, 1e-3), stats.feeds,
                     stats.longestFeedMs, stats.totalFeedMs / std::max(stats.feeds, 1),
                     static_cast<long long>(lib.GetRidodGoodPackets(kDecoder)),
                     static_cast<long long>(lib.GetRidodBadPackets(kDecoder)));
    }
    lib.QuitRidodStuff();
    // Named after the messages the file does hold, which are worth having all the same.
    if (const std::uint64_t missing = reader.missingBytes(); missing > 0) {
        std::fprintf(stderr,
                     "ridod-decode: the WAV data ends %llu bytes short of the length its header declares\n",
                     static_cast<unsigned long long>(missing));
        return 1;
    }
    return 0;
}

// What the command line asks for. Reading stops at the first mistake, which is named to the user
// before the usage.
struct Options {
    bool help = false;
    bool withStats = false;
    std::string path;
    std::string mistake;
};

Options parseArguments(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        }
        if (argument == "--stats") {
            options.withStats = true;
        } else if (argument.starts_with('-')) {
            // An option we do not know is a mistake to point out, not a file to look for.
            options.mistake = "unknown option '" + argument + "'";
            return options;
        } else if (options.path.empty()) {
            options.path = argument;
        } else {
            options.mistake =
                "one recording at a time, but '" + argument + "' follows '" + options.path + "'";
            return options;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    // Under a file-size limit a write past it then fails with EFBIG, which is named like any
    // failed write, instead of the signal killing the tool in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    const Options options = parseArguments(argc, argv);
    if (options.help) {
        if (std::fputs(kUsage, stdout) == EOF || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "ridod-decode: cannot write the usage: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    if (!options.mistake.empty())
        std::fprintf(stderr, "ridod-decode: %s\n", options.mistake.c_str());
    if (!options.mistake.empty() || options.path.empty()) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    // The library's default place is found from the executable's folder, which Qt knows.
    const QCoreApplication app(argc, argv);
    try {
        return run(options.path, options.withStats);
    } catch (const std::exception& e) {  // the library cannot be loaded or lacks an entry point
        std::fprintf(stderr, "ridod-decode: %s\n", e.what());
        return 1;
    }
}
