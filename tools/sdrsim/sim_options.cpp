/*
 * Turns the command line into SimOptions, or into a help request or a single error message. The
 * options are built once in OptionSet and registered with a QCommandLineParser; after parsing,
 * each value is range-checked in turn and the first failure is returned. Some checks depend on
 * earlier ones: --drop-sequence needs --framed, and --stream-now is checked against the
 * --receivers value and needs --file. The help text is always filled in, whatever the outcome.
 */
#include "sim_options.h"

#include <QCommandLineParser>

#include "console_log.h"

namespace ridod::sdrsim {
namespace {

constexpr char kDescription[] =
    "A simulated SDR receiver program for ridod. Without a radio, run it next to ridod with\n"
    "\"Use SDRuno Plugin\" switched on to try streaming, tuning and the receiver menus.\n"
    "\n"
    "It listens on 127.0.0.1 for the commands of ridod's SDR command link and logs each one,\n"
    "in hex and as text, one line each. It answers \"vrxct:0\" with \"streamrate:<rate>\" and\n"
    "\"vrxcount:<receivers>\" sent back to the reply port; \"NNstaud:1\" starts streaming the\n"
    "recording from its start for receiver NN (\"staud:1\" with no number starts the plain\n"
    "stream) and \"staud:0\" stops it; \"ofreq:\" and \"mode:\" are logged. The recording goes\n"
    "to the audio port on 127.0.0.1 in real time, 1024 samples per datagram: raw signed 16-bit\n"
    "samples, or, with --framed, each receiver's datagrams framed with \"RDA1\", receiver and\n"
    "sequence. The plain stream is always raw.\n"
    "\n"
    "Example: ridod-sdrsim --file ridod-sample-48k.wav --receivers 2 --framed --loop";

// The same option objects are registered with the parser and used to query it, so each lives once
// here.
struct OptionSet {
    QCommandLineOption file{
        "file", "Recording to stream: raw 48 kHz signed 16-bit mono, or a 16-bit PCM WAV file.", "path"};
    QCommandLineOption rate{"rate",
                            QString("Stream rate in Hz, %1-%2 (default: the recording's own rate).")
                                .arg(SdrLink::kMinStreamRate)
                                .arg(SdrLink::kMaxStreamRate),
                            "hz"};
    QCommandLineOption receivers{"receivers",
                                 QString("Number of receivers reported by \"vrxcount:\", 0-%1 (default %2).")
                                     .arg(SdrLink::kMaxReceivers)
                                     .arg(kDefaultReceivers),
                                 "n"};
    QCommandLineOption framed{
        "framed", "Frame each receiver's datagrams (\"RDA1\", receiver, reserved, sequence) so that "
                  "ridod tells receivers apart and counts lost datagrams."};
    QCommandLineOption dropSequence{
        "drop-sequence", "With --framed, leave out the datagram with this sequence number, as if lost.", "n"};
    QCommandLineOption loop{"loop", "Start the recording again when it ends."};
    QCommandLineOption streamNow{
        "stream-now",
        "Start streaming this receiver at once, without a command; \"plain\" for the "
        "plain stream. May be given more than once.",
        "receiver"};
    QCommandLineOption commandPort{"command-port",
                                   QString("Port for commands on 127.0.0.1 (default %1; 0 picks a free one).")
                                       .arg(SdrLink::kCommandPort),
                                   "port"};
    QCommandLineOption replyPort{
        "reply-port", QString("Port the replies are sent to (default %1).").arg(SdrLink::kReplyPort), "port"};
    QCommandLineOption audioPort{
        "audio-port", QString("Port on 127.0.0.1 the audio goes to (default %1).").arg(SdrLink::kAudioPort),
        "port"};
};

// A whole decimal number within [low, high], or nothing.
std::optional<long long> numberIn(const QString& text, long long low, long long high)
{
    // Base-10 conversion fails on any trailing character, so "48000x" and "" both give nothing.
    bool ok = false;
    const long long value = text.toLongLong(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

QString outOfRange(const QCommandLineOption& option, long long low, long long high)
{
    // Uses the option's first name, e.g. "--receivers takes a whole number from 0 to N".
    return QStringLiteral("--%1 takes a whole number from %2 to %3")
        .arg(option.names().first())
        .arg(low)
        .arg(high);
}

}  // namespace

ParsedOptions parseOptions(const QStringList& arguments)
{
    OptionSet set;
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    // Our own help option: Qt's also adds --help-all, which lists options this tool has no use for.
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    parser.addOptions({help, set.file, set.rate, set.receivers, set.framed, set.dropSequence, set.loop,
                       set.streamNow, set.commandPort, set.replyPort, set.audioPort});

    ParsedOptions result;
    // Taken before parsing so it is available for every outcome.
    result.helpText = parser.helpText();
    // Unknown options and options missing their value fail here.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // Help is honoured before any value is checked, so bad values do not hide it.
    if (parser.isSet(help)) {
        result.helpRequested = true;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return result;
    }

    SimOptions options;
    options.file = parser.value(set.file);
    options.framed = parser.isSet(set.framed);
    options.loop = parser.isSet(set.loop);

    // One table lets the three ports share a single check; only the command port accepts 0, for a
    // free port.
    struct PortOption {
        const QCommandLineOption& option;
        std::uint16_t& port;
        long long lowest;
    };
    const PortOption ports[] = {{set.commandPort, options.commandPort, 0},
                                {set.replyPort, options.replyPort, 1},
                                {set.audioPort, options.audioPort, 1}};
    for (const PortOption& p : ports) {
        if (!parser.isSet(p.option))
            continue;
        const auto value = numberIn(parser.value(p.option), p.lowest, 65535);
        if (!value) {
            result.error = outOfRange(p.option, p.lowest, 65535);
            return result;
        }
        // The range tops out at 65535, so the value fits the 16-bit port.
        p.port = static_cast<std::uint16_t>(*value);
    }
    if (parser.isSet(set.rate)) {
        const auto value = numberIn(parser.value(set.rate), SdrLink::kMinStreamRate, SdrLink::kMaxStreamRate);
        if (!value) {
            result.error = outOfRange(set.rate, SdrLink::kMinStreamRate, SdrLink::kMaxStreamRate);
            return result;
        }
        options.rate = static_cast<int>(*value);
    }
    if (parser.isSet(set.receivers)) {
        const auto value = numberIn(parser.value(set.receivers), 0, SdrLink::kMaxReceivers);
        if (!value) {
            result.error = outOfRange(set.receivers, 0, SdrLink::kMaxReceivers);
            return result;
        }
        options.receivers = static_cast<int>(*value);
    }
    if (parser.isSet(set.dropSequence)) {
        // UINT32_MAX fits in long long, so the full sequence range can be checked.
        const auto value = numberIn(parser.value(set.dropSequence), 0, UINT32_MAX);
        if (!value) {
            result.error = outOfRange(set.dropSequence, 0, UINT32_MAX);
            return result;
        }
        // framed was read earlier, so the order of the options on the command line does not
        // matter.
        if (!options.framed) {
            result.error = QStringLiteral("--drop-sequence needs --framed: raw datagrams carry no sequence");
            return result;
        }
        options.dropSequence = static_cast<std::uint32_t>(*value);
    }
    // Receivers were parsed first, so the range is 0 to receivers-1; with --receivers 2 only 0 and
    // 1 are accepted.
    for (const QString& text : parser.values(set.streamNow)) {
        if (text == QLatin1String("plain")) {
            options.streamNow.push_back(kPlainStream);
            continue;
        }
        const auto value = numberIn(text, 0, options.receivers - 1);
        // With 0 receivers the upper bound is -1, every number fails, and this more specific
        // message is given.
        if (!value && options.receivers == 0) {
            result.error = QStringLiteral("--stream-now needs a receiver, and --receivers is 0");
            return result;
        }
        if (!value) {
            result.error =
                QStringLiteral("--stream-now takes \"plain\" or a receiver from 0 to %1 (see --receivers)")
                    .arg(options.receivers - 1);
            return result;
        }
        options.streamNow.push_back(static_cast<int>(*value));
    }
    // Checked after the loop, so "plain" alone also needs a file.
    if (!options.streamNow.empty() && options.file.isEmpty()) {
        result.error = QStringLiteral("--stream-now needs a recording (--file)");
        return result;
    }
    result.options = options;
    return result;
}

}  // namespace ridod::sdrsim
