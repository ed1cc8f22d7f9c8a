// The simulated SDR program's pure parts: reading commands, loading recordings, building
// datagrams, walking the recording and reading the command line, on good, short, long and
// damaged input.
#include "audio_datagram.h"
#include "command_parser.h"
#include "console_log.h"
#include "recording.h"
#include "sim_options.h"
#include "stream_cursor.h"
#include "support/RecordingFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace std::string_literals;
using namespace ridod::sdrsim;
using namespace ridod::recording;
using namespace ridod::test;

namespace {

// ---- commands ----

struct GoodCommand {
    std::string datagram;
    CommandKind kind;
    // Empty for commands sent without a receiver prefix.
    std::optional<int> receiver;
    std::uint64_t value;
};

// The s suffix keeps each embedded NUL in the datagram; a plain literal would end at the NUL.
TEST(SdrSimCommandParser, ReadsEveryCommandTheProgramSends)
{
    const GoodCommand cases[] = {
        {"vrxct:0\0"s, CommandKind::ReceiverCount, std::nullopt, 0},
        {"staud:1\0"s, CommandKind::StreamAudio, std::nullopt, 1},
        {"01staud:1\0"s, CommandKind::StreamAudio, 1, 1},
        {"12staud:0\0"s, CommandKind::StreamAudio, 12, 0},
        {"03ofreq:130450000\0"s, CommandKind::Tune, 3, 130450000},
        {"ofreq:131550000\0"s, CommandKind::Tune, std::nullopt, 131550000},
        {"03mode:0\0"s, CommandKind::Mode, 3, 0},
        {"100staud:1\0"s, CommandKind::StreamAudio, 100, 1},  // "at least two digits"
        {"02staud:1"s, CommandKind::StreamAudio, 2, 1},       // a sender that leaves out the NUL
    };
    for (const GoodCommand& c : cases) {
        SCOPED_TRACE(c.datagram);
        // A parse result holds either a command or an error text, and the error text is printed
        // when a case fails.
        const ParsedCommand parsed = parseSdrCommand(c.datagram);
        ASSERT_TRUE(parsed.command.has_value()) << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind);
        EXPECT_EQ(parsed.command->receiver, c.receiver);
        EXPECT_EQ(parsed.command->value, c.value);
    }
}

TEST(SdrSimCommandParser, RefusesWhatIsNotACommandAndSaysWhy)
{
    // Each datagram is wrong in one way. The list covers no bytes, a NUL alone, a stream value of
    // 2, a four-digit receiver, a missing colon or value, a reply word, a space instead of the
    // colon and upper case. It also covers an empty, non-numeric, negative or thirteen-digit
    // frequency, an extra NUL or text after the NUL, a trailing space, a sign before the receiver,
    // a 0xFF byte after it, and lengths past kMaxCommandBytes.
    const std::string refused[] = {
        ""s,
        "\0"s,
        "staud:2\0"s,
        "1234staud:1\0"s,
        "staud\0"s,
        "vrxcount:3\0"s,
        "vrxct 0\0"s,
        "STAUD:1\0"s,
        "ofreq:\0"s,
        "ofreq:12a\0"s,
        "ofreq:-5\0"s,
        "ofreq:1234567890123\0"s,
        "staud:1\0\0"s,
        "staud:1\0extra"s,
        "01staud:1 \0"s,
        "-1staud:1\0"s,
        "01\xffstaud:1\0"s,
        std::string(kMaxCommandBytes + 1, '1'),
        "01ofreq:" + std::string(kMaxCommandBytes, '9'),
    };
    for (const std::string& datagram : refused) {
        // describeDatagram shows the bytes in hex, so cases containing NULs or non-text bytes stay
        // readable in the trace.
        SCOPED_TRACE(describeDatagram(datagram, datagram.size()));
        const ParsedCommand parsed = parseSdrCommand(datagram);
        EXPECT_FALSE(parsed.command.has_value());
        EXPECT_FALSE(parsed.error.empty());
    }
}

// ---- recordings ----

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    // Copies the text byte for byte, including embedded NULs.
    return {text.begin(), text.end()};
}

struct GoodRecording {
    const char* name;
    std::string file;
    std::vector<std::int16_t> samples;
    int rate;
    // Whether parseRecording must leave a note about what it dropped or distrusted.
    bool noted;
};

TEST(SdrSimRecording, ReadsRawAndWavFiles)
{
    const std::vector<std::int16_t> ramp{1, -2, 300, -32768, 32767};
    // The extension follows the basic format fields. It is 22 bytes long: 16 valid bits (2 bytes),
    // a channel mask (4 bytes) and a 16-byte sub-format that starts with 1 followed by 14 zero
    // bytes, so 2+4+16 = 22.
    std::string extensible = fmtBody(0xFFFE, 1, 48000, 16);
    extensible += le(22, 2) + le(16, 2) + le(0x4, 4);
    extensible += le(1, 2);  // sub-format: PCM
    extensible += std::string(14, '\0');
    // Raw files take kRawFileSampleRate and WAV files take the rate in their header. Notes are
    // expected for a dropped odd byte, for dropped channels and for a data chunk that claims more
    // bytes than follow it.
    const GoodRecording cases[] = {
        {"raw", samplesBytes(ramp), ramp, kRawFileSampleRate, false},
        {"raw, odd length", samplesBytes(ramp) + "x", ramp, kRawFileSampleRate, true},
        {"mono wav", wav(chunk("fmt ", fmtBody(1, 1, 12500, 16)) + chunk("data", samplesBytes(ramp))), ramp,
         12500, false},
        {"stereo wav, first channel",
         wav(chunk("fmt ", fmtBody(1, 2, 96000, 16)) + chunk("data", samplesBytes({1, 9, -2, 9, 300, 9}))),
         {1, -2, 300},
         96000,
         true},
        {"extensible wav", wav(chunk("fmt ", extensible) + chunk("data", samplesBytes(ramp))), ramp, 48000,
         false},
        {"odd-sized chunk before data",
         wav(chunk("fmt ", fmtBody(1, 1, 48000, 16)) + chunk("LIST", "abc") +
             chunk("data", samplesBytes(ramp))),
         ramp, 48000, false},
        {"data size larger than the file",
         wav(chunk("fmt ", fmtBody(1, 1, 48000, 16)) + chunk("data", samplesBytes(ramp), 0xFFFFFFFF)), ramp,
         48000, true},
    };
    for (const GoodRecording& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedRecording loaded = parseRecording(bytesOf(c.file));
        ASSERT_TRUE(loaded.recording.has_value()) << loaded.error;
        EXPECT_EQ(loaded.recording->samples, c.samples);
        EXPECT_EQ(loaded.recording->sampleRate, c.rate);
        EXPECT_EQ(!loaded.note.empty(), c.noted) << loaded.note;
    }
}

TEST(SdrSimRecording, RefusesEmptyAndDamagedFiles)
{
    const std::string fmt = chunk("fmt ", fmtBody(1, 1, 48000, 16));
    // Each file must be refused with an error text. The list covers no sample at all, no chunks,
    // an 8-bit or non-PCM format, zero channels or rate, a short fmt chunk, chunks in the wrong
    // order, a missing or empty data chunk, a chunk size reaching far past the end, and a file cut
    // inside a chunk header.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"header only", wav("")},
        {"8-bit", wav(chunk("fmt ", fmtBody(1, 1, 48000, 8)) + chunk("data", "abcd"))},
        {"not PCM", wav(chunk("fmt ", fmtBody(3, 1, 48000, 16)) + chunk("data", "abcd"))},
        {"no channels", wav(chunk("fmt ", fmtBody(1, 0, 48000, 16)) + chunk("data", "abcd"))},
        {"rate 0", wav(chunk("fmt ", fmtBody(1, 1, 0, 16)) + chunk("data", "abcd"))},
        {"format chunk short", wav(chunk("fmt ", "abcd") + chunk("data", "abcd"))},
        {"data before format", wav(chunk("data", "abcd") + fmt)},
        {"no data chunk", wav(fmt)},
        {"empty data chunk", wav(fmt + chunk("data", ""))},
        {"chunk size past the end", wav(chunk("LIST", "ab", 0x7FFFFFF0) + fmt + chunk("data", "abcd"))},
        {"cut inside a chunk header", wav(fmt + "dat")},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        const LoadedRecording loaded = parseRecording(bytesOf(file));
        EXPECT_FALSE(loaded.recording.has_value());
        EXPECT_FALSE(loaded.error.empty());
    }
}

TEST(SdrSimRecording, AReaderThatAcceptsEmptyRecordingsStillRefusesDamagedOnes)
{
    const std::string fmt = chunk("fmt ", fmtBody(1, 1, 48000, 16));
    // With Empty::Accepted, files with no samples load as empty recordings; the one-byte file is
    // too short for a single 16-bit sample.
    for (const std::string& empty : {""s, "x"s, wav(fmt + chunk("data", ""))}) {
        const LoadedRecording loaded = parseRecording(bytesOf(empty), Empty::Accepted);
        ASSERT_TRUE(loaded.recording.has_value()) << loaded.error;
        EXPECT_TRUE(loaded.recording->samples.empty());
    }
    // Accepting empty recordings does not relax the format checks, so a header with no chunks, a
    // missing data chunk and an 8-bit format still fail.
    for (const std::string& damaged :
         {wav(""), wav(fmt), wav(chunk("fmt ", fmtBody(1, 1, 48000, 8)) + chunk("data", ""))}) {
        const LoadedRecording loaded = parseRecording(bytesOf(damaged), Empty::Accepted);
        EXPECT_FALSE(loaded.recording.has_value());
        EXPECT_FALSE(loaded.error.empty());
    }
}

TEST(SdrSimRecording, TestRecordingLoadsAlikeFromWavAndRaw)
{
    // The raw file and the WAV file hold the same samples and must load equal, with the WAV file
    // reporting 48000 Hz.
    const LoadedRecording raw = loadRecording(RIDOD_TESTDATA_DIR "/ridod-sample-48k.s16");
    const LoadedRecording wavFile = loadRecording(RIDOD_TESTDATA_DIR "/ridod-sample-48k.wav");
    ASSERT_TRUE(raw.recording.has_value()) << raw.error;
    ASSERT_TRUE(wavFile.recording.has_value()) << wavFile.error;
    EXPECT_EQ(raw.recording->samples.size(), 827028u);
    EXPECT_EQ(raw.recording->samples, wavFile.recording->samples);
    EXPECT_EQ(wavFile.recording->sampleRate, 48000);

    EXPECT_FALSE(loadRecording("/nonexistent/recording.s16").recording.has_value());
    // A directory path must be refused in the same way as a missing file.
    EXPECT_FALSE(loadRecording(RIDOD_TESTDATA_DIR).recording.has_value());  // a folder
}

TEST(SdrSimRecording, DevicesAreReadAndOversizedFilesRefused)
{
    // A device has no size to go by; it is read like any file.
    const LoadedRecording device = loadRecording("/dev/null", Empty::Accepted);
    // /dev/null reads as zero bytes, so it is accepted as empty here and refused without
    // Empty::Accepted below.
    ASSERT_TRUE(device.recording.has_value()) << device.error;
    EXPECT_TRUE(device.recording->samples.empty());
    EXPECT_FALSE(loadRecording("/dev/null").recording.has_value());

    const auto huge =
        std::filesystem::temp_directory_path() / ("sdrsim-huge-" + std::to_string(::getpid()) + ".s16");
    std::ofstream(huge, std::ios::binary).put('\0');
    std::filesystem::resize_file(huge, kMaxRecordingBytes + 2);  // sparse: takes no room on disk
    const LoadedRecording loaded = loadRecording(huge.string(), Empty::Accepted);
    EXPECT_FALSE(loaded.recording.has_value());
    // The refusal must come from the size limit and say so, not from some other failure.
    EXPECT_NE(loaded.error.find("larger than"), std::string::npos) << loaded.error;
    std::filesystem::remove(huge);
}

// ---- datagrams and the walk through the recording ----

TEST(SdrSimDatagram, FramedAndRawLayoutsAreLittleEndian)
{
    const std::vector<std::int16_t> samples{-2, 0x1234};
    // Receiver 0x0102 is written as 02 01 and sequence 0x03040506 as 06 05 04 03. The sample -2
    // becomes FE FF and 0x1234 becomes 34 12.
    const std::vector<std::uint8_t> framed = buildFramedDatagram(0x0102, 0x03040506, samples);
    const std::vector<std::uint8_t> expected{'R',  'D',  'A',  '1',  0x02, 0x01, 0,    0,
                                             0x06, 0x05, 0x04, 0x03, 0xFE, 0xFF, 0x34, 0x12};
    EXPECT_EQ(framed, expected);
    // The raw datagram is the framed datagram with its first kFrameHeaderBytes bytes removed.
    EXPECT_EQ(buildRawDatagram(samples),
              std::vector<std::uint8_t>(expected.begin() + kFrameHeaderBytes, expected.end()));
    // With no samples, the framed datagram is the header alone.
    EXPECT_EQ(buildFramedDatagram(1, 0, {}).size(), kFrameHeaderBytes);
}

struct CursorCase {
    const char* name;
    bool loop;
    std::size_t count;
    // The expected result of each successive next(count) call, in order.
    std::vector<std::vector<std::int16_t>> chunks;
    bool finishedAfter;
};

TEST(SdrSimStreamCursor, StopsAtTheEndOrWraps)
{
    const std::vector<std::int16_t> recording{0, 1, 2, 3, 4};
    // Traced over the five samples: the plain cursor gives 0,1,2, then the remaining 3,4, then
    // nothing, and is finished. The looping cursor wraps, so its second call gives 3,4,0. With a
    // count of 12, the looping cursor repeats the recording inside one result, while the plain
    // cursor returns only the five samples.
    const CursorCase cases[] = {
        {"plain", false, 3, {{0, 1, 2}, {3, 4}, {}}, true},
        {"looping", true, 3, {{0, 1, 2}, {3, 4, 0}, {1, 2, 3}}, false},
        {"looping, datagram longer than the recording",
         true,
         12,
         {{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}},
         false},
        {"plain, datagram longer than the recording", false, 12, {{0, 1, 2, 3, 4}}, true},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        StreamCursor cursor(recording, c.loop);
        for (const auto& chunk : c.chunks)
            EXPECT_EQ(cursor.next(c.count), chunk);
        EXPECT_EQ(cursor.finished(), c.finishedAfter);
    }
    // An empty recording yields nothing and reports finished even when set to loop.
    StreamCursor empty({}, true);
    EXPECT_TRUE(empty.next(4).empty());
    EXPECT_TRUE(empty.finished());
}

// ---- the log ----

TEST(SdrSimLog, ShowsBytesInHexAndAsEscapedText)
{
    // Each byte appears as two hex digits, followed by the text in quotes. NUL appears as \0,
    // quotes and backslashes are escaped, and other non-printing bytes appear as \x and two hex
    // digits.
    EXPECT_EQ(describeDatagram("01staud:1\0"s, 10), R"(30 31 73 74 61 75 64 3a 31 00 "01staud:1\0")");
    EXPECT_EQ(describeDatagram("a\xff\"\\\n"s, 5), R"(61 ff 22 5c 0a "a\xff\"\\\x0a")");
    // A datagram with no bytes is shown as "(none)" in place of the hex.
    EXPECT_EQ(describeDatagram("", 0), R"((none) "")");
    const std::string big(kMaxLoggedBytes + 10, 'A');
    // The length passed in is larger than the text given. Only a bounded part is shown, ending in
    // " ...".
    const std::string shown = describeDatagram(big, 70000);
    EXPECT_NE(shown.find(" ..."), std::string::npos);
    // Each shown 'A' costs three hex characters and one text character, hence the bound of 4
    // characters per logged byte plus a little framing.
    EXPECT_LT(shown.size(), 4 * kMaxLoggedBytes + 16);
    EXPECT_EQ(streamName(3), "receiver 03");
    EXPECT_EQ(streamName(12), "receiver 12");
    EXPECT_EQ(streamName(kPlainStream), "plain stream");
}

// ---- the command line ----

ParsedOptions parse(QStringList arguments)
{
    // parseOptions expects a full argument list whose first entry is the program name, as in argv.
    arguments.prepend("ridod-sdrsim");
    return parseOptions(arguments);
}

TEST(SdrSimOptions, DefaultsAreTheProgramsPorts)
{
    const ParsedOptions parsed = parse({});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.options->commandPort, 58284);
    EXPECT_EQ(parsed.options->replyPort, 58283);
    EXPECT_EQ(parsed.options->audioPort, 58286);
    EXPECT_EQ(parsed.options->receivers, kDefaultReceivers);
    EXPECT_FALSE(parsed.options->rate.has_value());

    const ParsedOptions full = parse({"--file",
                                      "x.wav",
                                      "--receivers",
                                      "4",
                                      "--framed",
                                      "--drop-sequence",
                                      "7",
                                      "--stream-now",
                                      "3",
                                      "--stream-now",
                                      "plain",
                                      "--loop",
                                      "--rate",
                                      "96000",
                                      "--command-port",
                                      "0",
                                      "--reply-port",
                                      "2000",
                                      "--audio-port",
                                      "2001"});
    ASSERT_TRUE(full.options.has_value()) << full.error.toStdString();
    // --stream-now may be given more than once, and "plain" is stored as kPlainStream.
    EXPECT_EQ(full.options->streamNow, (std::vector<int>{3, kPlainStream}));
    EXPECT_EQ(full.options->dropSequence, 7u);
    EXPECT_EQ(full.options->rate, 96000);
    EXPECT_EQ(full.options->commandPort, 0);
    EXPECT_EQ(full.options->replyPort, 2000);
    EXPECT_TRUE(full.options->loop);

    // The help text must name every option.
    const ParsedOptions help = parse({"--help"});
    EXPECT_TRUE(help.helpRequested);
    for (const char* name :
         {"--file", "--rate", "--receivers", "--framed", "--drop-sequence", "--loop", "--stream-now",
          "--command-port", "--reply-port", "--audio-port", "Without a radio"})
        EXPECT_TRUE(help.helpText.contains(name)) << name;
}

TEST(SdrSimOptions, RefusesBadValues)
{
    // The refused lines are one receiver too many, a negative receiver count, a word, a rate just
    // below 8000, a rate just above 384000 and a fractional rate. They also include a port past 16
    // bits, a reply port of 0 (unlike the command port, where 0 is accepted), --drop-sequence
    // without --framed and a sequence of 2^32. The rest are --stream-now 2 when only receivers 0
    // and 1 exist, a non-numeric stream, an unknown option and a stray argument.
    const QStringList refused[] = {
        {"--receivers", "65"},
        {"--receivers", "-1"},
        {"--receivers", "two"},
        {"--rate", "7999"},
        {"--rate", "384001"},
        {"--rate", "48000.5"},
        {"--command-port", "65536"},
        {"--reply-port", "0"},
        {"--audio-port", "x"},
        {"--drop-sequence", "3"},  // raw datagrams carry no sequence
        {"--framed", "--drop-sequence", "4294967296"},
        {"--file", "x.s16", "--stream-now", "2", "--receivers", "2"},
        {"--file", "x.s16", "--stream-now", "one"},
        {"--stream-now", "0"},  // nothing to stream
        {"--help-all"},
        {"stray"},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ParsedOptions parsed = parse(arguments);
        EXPECT_FALSE(parsed.options.has_value());
        // A refused line gives neither options nor help, only an error.
        EXPECT_FALSE(parsed.helpRequested);
        EXPECT_FALSE(parsed.error.isEmpty());
    }
}

}  // namespace
