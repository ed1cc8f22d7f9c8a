// ridod-decode: decodes a recording through the decoder library exactly as the program feeds a
// file (decoder 0, 720,000-sample chunks) and prints one line per message.
#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <exception>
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
    "  The recording may be a pipe that pauses: the decoder is given up only when it has not\n"
    "  finished 60 s (RIDOD_DECODE_IDLE_WAIT=SECONDS) plus the audio's length after the last\n"
    "  piece of input reached it.\n";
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

void printMessages(DecoderLibrary& lib)
{
    std::vector<char> buffer(RIDOD_TEXT_BUFFER_BYTES);
    for (;;) {
        const std::int64_t count = lib.ReadRidodDecodeText(buffer.data(), RIDOD_TEXT_READ_LIMIT, kDecoder);
        if (count <= 0 || count >= RIDOD_TEXT_READ_LIMIT)
            return;
        std::string message;
        for (std::int64_t i = 0; i < count; ++i) {
            if (buffer[i] == RIDOD_MESSAGE_END) {
                std::printf("%s\n", messageLine(message).c_str());
                message.clear();
            } else {
                message.push_back(buffer[i]);
            }
        }
    }
}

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
// packet) is offered again a moment later, until the deadline.
bool feed(DecoderLibrary& lib, const std::vector<float>& samples, Stats& stats, Clock::time_point deadline)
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
        if (Clock::now() > deadline)
            return false;
        printMessages(lib);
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
                  std::bitset<32769>& levelsSeen, Stats& stats, std::chrono::seconds minIdleWait)
{
    std::vector<float> chunk;
    for (auto samples = reader.read(kChunkSamples); !samples.empty(); samples = reader.read(kChunkSamples)) {
        chunk.assign(samples.begin(), samples.end());
        for (float s : chunk)
            levelsSeen[static_cast<std::size_t>(s < 0 ? -s : s)] = true;
        stats.samples += chunk.size();
        // The chunk is here: only from now does the decoder's time count.
        if (!feed(lib, chunk, stats, workDeadline(stats, minIdleWait))) {
            std::fprintf(stderr, "ridod-decode: the decoder stopped taking samples\n");
            return 2;
        }
        printMessages(lib);
    }
    if (!reader.error().empty()) {
        std::fprintf(stderr, "ridod-decode: %s\n", reader.error().c_str());
        return 1;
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

    Stats stats;
    std::bitset<32769> levelsSeen;
    const auto start = Clock::now();
    const std::chrono::seconds idleWait = minIdleWait();
    if (const int status = feedRecording(lib, reader, levelsSeen, stats, idleWait); status != 0)
        return status;

    // The whole recording is in: from here on the decoder only works off what it holds.
    const float marker = markerLevel(levelsSeen);
    const std::vector<float> markerSamples(kMarkerSamples, marker);
    const auto idleDeadline = workDeadline(stats, idleWait);
    feed(lib, markerSamples, stats, idleDeadline);
    while (lib.GetRidodInputVolume(kDecoder) != static_cast<std::int64_t>(marker)) {
        if (Clock::now() > idleDeadline) {
            std::fprintf(stderr, "ridod-decode: the decoder did not finish in time\n");
            printMessages(lib);
            return 2;
        }
        printMessages(lib);
        std::this_thread::sleep_for(kPollInterval);
    }
    printMessages(lib);
    std::fflush(stdout);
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
    const Options options = parseArguments(argc, argv);
    if (options.help) {
        std::fputs(kUsage, stdout);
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
