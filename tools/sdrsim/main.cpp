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

constexpr int kExitBadUsage = 2;
constexpr int kExitCannotRun = 1;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const sdrsim::ParsedOptions parsed = sdrsim::parseOptions(QCoreApplication::arguments());
    if (parsed.helpRequested) {
        std::fputs(parsed.helpText.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!parsed.options) {
        sdrsim::printError("ridod-sdrsim: " + parsed.error.toStdString() + " (see --help)");
        return kExitBadUsage;
    }
    const sdrsim::SimOptions& options = *parsed.options;

    ridodrec::Recording recording;
    if (!options.file.isEmpty()) {
        ridodrec::LoadedRecording loaded = ridodrec::loadRecording(options.file.toStdString());
        if (!loaded.recording) {
            sdrsim::printError("ridod-sdrsim: " + loaded.error);
            return kExitCannotRun;
        }
        if (!loaded.note.empty()) sdrsim::printLine("note: " + loaded.note);
        recording = std::move(*loaded.recording);
    }
    const int rate = options.rate.value_or(recording.sampleRate);
    if (rate < sdrsim::kMinStreamRate || rate > sdrsim::kMaxStreamRate) {
        sdrsim::printError("ridod-sdrsim: the recording's rate " + std::to_string(rate) +
                           " Hz is outside " + std::to_string(sdrsim::kMinStreamRate) + "-" +
                           std::to_string(sdrsim::kMaxStreamRate) + "; give one with --rate");
        return kExitBadUsage;
    }

    sdrsim::AudioStreamer streamer(
        {recording.samples, rate, options.loop, options.framed, options.dropSequence, options.audioPort});
    sdrsim::CommandLink link({options.commandPort, options.replyPort, options.receivers, rate}, streamer);
    if (const auto error = link.bind()) {
        sdrsim::printError("ridod-sdrsim: cannot listen on 127.0.0.1:" + std::to_string(options.commandPort) + ": " +
                           error->toStdString());
        return kExitCannotRun;
    }
    sdrsim::printLine("listening for commands on 127.0.0.1:" + std::to_string(link.boundPort()) +
                      "; replies to port " + std::to_string(options.replyPort) + "; audio to 127.0.0.1:" +
                      std::to_string(options.audioPort) + " at " + std::to_string(rate) + " Hz, " +
                      "receiver count " + std::to_string(options.receivers) + ", " +
                      std::to_string(recording.samples.size()) + " samples");
    for (int receiver : options.streamNow) {
        const bool started = streamer.start(receiver) == sdrsim::AudioStreamer::StartResult::Started;
        sdrsim::printLine("stream " + sdrsim::streamName(receiver) +
                          (started ? ": started from the command line" : ": already streaming"));
    }
    return QCoreApplication::exec();
}
