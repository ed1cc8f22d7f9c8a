// ridod-sdrsim: a simulated SDR receiver program on loopback, for tests and for trying ridod
// without a radio.
#include <QCoreApplication>

#include <cstdio>

#include "audio_streamer.h"
#include "command_link.h"
#include "console_log.h"
#include "recording.h"
#include "sim_options.h"

namespace {

// Returned for a bad command line or an unusable rate.
constexpr int kExitBadUsage = 2;
// Returned when a recording cannot be loaded or the command port cannot be bound.
constexpr int kExitCannotRun = 1;

}  // namespace

int main(int argc, char** argv)
{
    // The application object must exist before arguments() is read.
    QCoreApplication app(argc, argv);
    const ridod::sdrsim::ParsedOptions parsed = ridod::sdrsim::parseOptions(QCoreApplication::arguments());
    if (parsed.helpRequested) {
        std::fputs(parsed.helpText.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!parsed.options) {
        ridod::sdrsim::printError("ridod-sdrsim: " + parsed.error.toStdString() + " (see --help)");
        return kExitBadUsage;
    }
    const ridod::sdrsim::SimOptions& options = *parsed.options;

    // Without --file the recording stays empty; a start then reports NoRecording and only commands
    // are served.
    ridod::recording::Recording recording;
    if (!options.file.isEmpty()) {
        ridod::recording::LoadedRecording loaded =
            ridod::recording::loadRecording(options.file.toStdString());
        if (!loaded.recording) {
            ridod::sdrsim::printError("ridod-sdrsim: " + loaded.error);
            return kExitCannotRun;
        }
        if (!loaded.note.empty())
            ridod::sdrsim::printLine("note: " + loaded.note);
        recording = std::move(*loaded.recording);
    }
    // --rate was range-checked while parsing, but the recording's own rate was not, so the chosen
    // rate is checked here.
    const int rate = options.rate.value_or(recording.sampleRate);
    if (rate < ridod::SdrLink::kMinStreamRate || rate > ridod::SdrLink::kMaxStreamRate) {
        ridod::sdrsim::printError("ridod-sdrsim: the recording's rate " + std::to_string(rate) +
                                  " Hz is outside " + std::to_string(ridod::SdrLink::kMinStreamRate) + "-" +
                                  std::to_string(ridod::SdrLink::kMaxStreamRate) + "; give one with --rate");
        return kExitBadUsage;
    }

    // The streamer keeps a span over recording.samples; recording is declared earlier, so it
    // outlives the streamer.
    ridod::sdrsim::AudioStreamer streamer(
        {recording.samples, rate, options.loop, options.framed, options.dropSequence, options.audioPort});
    // The link holds the streamer by reference; being declared after it, the link is destroyed
    // first.
    ridod::sdrsim::CommandLink link({options.commandPort, options.replyPort, options.receivers, rate},
                                    streamer);
    if (const auto error = link.bind()) {
        ridod::sdrsim::printError("ridod-sdrsim: cannot listen on 127.0.0.1:" +
                                  std::to_string(options.commandPort) + ": " + error->toStdString());
        return kExitCannotRun;
    }
    // boundPort gives the real port when --command-port 0 asked for a free one.
    ridod::sdrsim::printLine(
        "listening for commands on 127.0.0.1:" + std::to_string(link.boundPort()) + "; replies to port " +
        std::to_string(options.replyPort) + "; audio to 127.0.0.1:" + std::to_string(options.audioPort) +
        " at " + std::to_string(rate) + " Hz, " + "receiver count " + std::to_string(options.receivers) +
        ", " + std::to_string(recording.samples.size()) + " samples");
    // A receiver given twice gets AlreadyStreaming on its second start, logged as already
    // streaming.
    for (int receiver : options.streamNow) {
        const bool started = streamer.start(receiver) == ridod::sdrsim::AudioStreamer::StartResult::Started;
        ridod::sdrsim::printLine("stream " + ridod::sdrsim::streamName(receiver) +
                                 (started ? ": started from the command line" : ": already streaming"));
    }
    return QCoreApplication::exec();
}
