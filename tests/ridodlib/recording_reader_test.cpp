// The recording reader ridod-decode uses: piece by piece it gives exactly what parseRecording
// gives from the whole file, whatever the size of the pieces, and it takes files of any length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "golden_recording.h"
#include "recording.h"
#include "support/RecordingFiles.h"

namespace {

using namespace ridod::recording;
using namespace ridod::test;

// Every sample the reader gives in pieces of at most `piece`, checking that only the last piece
// is short: the tool feeds the decoder chunks of the program's size.
std::vector<std::int16_t> readAll(RecordingReader& reader, std::size_t piece)
{
    // Collects the samples from every non-empty read, in order.
    std::vector<std::int16_t> all;
    bool shortPieceSeen = false;
    // An empty result marks the end of the recording.
    for (auto samples = reader.read(piece); !samples.empty(); samples = reader.read(piece)) {
        EXPECT_FALSE(shortPieceSeen) << "a short piece before sample " << all.size();
        EXPECT_LE(samples.size(), piece);
        // A piece shorter than requested may only be the last; any piece after one fails the check
        // above.
        shortPieceSeen = samples.size() < piece;
        all.insert(all.end(), samples.begin(), samples.end());
    }
    return all;
}

// The first channel of a recording of `channels`, the others holding a marker that must not show.
std::string interleaved(const std::vector<std::int16_t>& first, int channels)
{
    // Each frame holds the wanted sample followed by channels minus one copies of -9, so a reader
    // that takes any other channel shows -9 samples.
    std::string bytes;
    for (std::int16_t s : first) {
        bytes += samplesBytes({s});
        for (int c = 1; c < channels; ++c)
            bytes += samplesBytes({-9});
    }
    return bytes;
}

// Samples of i times 7919 cast to 16 bits, so neighbouring samples differ and a dropped or
// repeated sample changes the result.
std::vector<std::int16_t> ramp(std::size_t n)
{
    std::vector<std::int16_t> samples(n);
    for (std::size_t i = 0; i < n; ++i)
        samples[i] = static_cast<std::int16_t>(i * 7919);
    return samples;
}

// Gives each test a scratch folder in which its recordings are written as files.
class RecordingReaderTest : public ::testing::Test {
protected:
    ScratchFolder folder_{"ridod-recording-reader"};
};

TEST_F(RecordingReaderTest, GivesWhatTheWholeFileParserGivesInPiecesOfAnySize)
{
    const std::vector<std::int16_t> few{1, -2, 300, -32768, 32767, 5, 6};
    // A PCM format chunk for mono, 48000 Hz, 16 bits, used by many cases; data holds the seven
    // samples in 14 bytes.
    const std::string fmt = chunk("fmt ", fmtBody(1, 1, 48000, 16));
    const std::string data = chunk("data", samplesBytes(few));
    // A format body with tag 0xFFFE and an extension: extension size 22, 16 valid bits, channel
    // mask 4, and a sub-format beginning with PCM's code 1, padded with 14 zero bytes.
    std::string extensible = fmtBody(0xFFFE, 1, 48000, 16) + le(22, 2) + le(16, 2) + le(4, 4) + le(1, 2);
    extensible += std::string(14, '\0');
    // Longer than the reader's own reads, in frames that do not divide them.
    const std::vector<std::int16_t> many = ramp(40000);
    // What the file lacks of the data its header declares: a size a streaming writer puts when it
    // cannot know the length is no declaration.
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t missing = 0;
    };
    // In the cut-short cases, missing is the declared data size less the data present: 100 less
    // 14, 100000 less the 80000 bytes of the ramp, 40 less 31 (28 stereo bytes and "abc"). Sizes
    // 0xFFFFFFFF and 0x7FFFFFFF count as unknown and leave missing at zero.
    const Case cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"raw", samplesBytes(few)},
        {"raw, odd trailing byte", samplesBytes(few) + "x"},
        {"raw, shorter than a WAV header", samplesBytes({1, 2, 3}) + "x"},
        {"raw, beginning RIFF but no WAVE", "RIFF" + samplesBytes(many)},
        {"WAV mono at 12.5 kHz", wav(chunk("fmt ", fmtBody(1, 1, 12500, 16)) + data)},
        {"WAV stereo", wav(chunk("fmt ", fmtBody(1, 2, 48000, 16)) + chunk("data", interleaved(few, 2)))},
        {"WAV of three channels",
         wav(chunk("fmt ", fmtBody(1, 3, 48000, 16)) + chunk("data", interleaved(many, 3)))},
        {"WAV extensible", wav(chunk("fmt ", extensible) + data)},
        {"WAV with chunks around the data",
         wav(chunk("LIST", "abc") + fmt + chunk("fact", "abcd") + data + chunk("LIST", "after the data"))},
        {"WAV data of odd size", wav(fmt + chunk("data", samplesBytes(few) + "x") + chunk("LIST", "ab"))},
        {"WAV data size past the end", wav(fmt + chunk("data", samplesBytes(few), 0xFFFFFFFF))},
        {"WAV data size past the end, as arecord caps it",
         wav(fmt + chunk("data", samplesBytes(few), 0x7FFFFFFF))},
        {"WAV data cut short", wav(fmt + chunk("data", samplesBytes(few), 100)), 100 - 14},
        {"WAV data cut short in pieces longer than the reader's own",
         wav(fmt + chunk("data", samplesBytes(many), 100000)), 100000 - 80000},
        {"WAV data cut short inside a frame",
         wav(chunk("fmt ", fmtBody(1, 2, 48000, 16)) + "data" + le(40, 4) + interleaved(few, 2) + "abc"),
         40 - 31},
        {"WAV data cut short, a size one below the unknown one",
         wav(fmt + chunk("data", samplesBytes(few), 0xFFFFFFFE)), 0xFFFFFFFEull - 14},
        {"WAV data cut inside a frame", wav(chunk("fmt ", fmtBody(1, 2, 48000, 16)) + "data" +
                                            le(0xFFFFFFFF, 4) + interleaved(few, 2) + "abc")},
        {"WAV empty data", wav(fmt + chunk("data", ""))},
        {"WAV header only", wav("")},
        {"WAV cut inside a chunk header", wav(fmt + "dat")},
        {"WAV format chunk short", wav(chunk("fmt ", "abcd") + data)},
        {"WAV format chunk cut short", wav(fmt.substr(0, 16))},
        {"WAV not PCM", wav(chunk("fmt ", fmtBody(3, 1, 48000, 16)) + data)},
        {"WAV 8-bit", wav(chunk("fmt ", fmtBody(1, 1, 48000, 8)) + data)},
        {"WAV data before format", wav(data + fmt)},
        {"WAV without data", wav(fmt)},
        {"WAV chunk size past the end", wav(chunk("LIST", "ab", 0x7FFFFFF0) + fmt + data)},
        {"WAV pad byte missing", wav(fmt + chunk("LIST", "abc").substr(0, 11))},
    };
    // For each case the whole-file parser, with empty recordings accepted, gives the expected
    // result. The streaming reader must then match it at each piece size.
    for (const auto& [name, bytes, missing] : cases) {
        const std::string path = folder_.write("recording", bytes);
        const std::vector<std::uint8_t> whole(bytes.begin(), bytes.end());
        const LoadedRecording expected = parseRecording(whole, Empty::Accepted);
        // 720000 is the piece size the tool's test below uses; 1, 3 and 4096 cut the data at many
        // other places.
        for (std::size_t piece : {1, 3, 4096, 720000}) {
            SCOPED_TRACE(std::string(name) + ", pieces of " + std::to_string(piece));
            RecordingReader reader(path);
            // The reader knows its error on opening, before any read, and it must read the same as
            // the parser's.
            EXPECT_EQ(reader.error(), expected.error);
            // Where the parser gives no recording, the reader must give no samples either.
            if (!expected.recording) {
                EXPECT_TRUE(reader.read(piece).empty());
                continue;
            }
            EXPECT_EQ(reader.sampleRate(), expected.recording->sampleRate);
            EXPECT_EQ(readAll(reader, piece), expected.recording->samples);
            // Reading to the end adds no error. missingBytes then reports the declared data that
            // the file did not hold.
            EXPECT_EQ(reader.error(), "");
            EXPECT_EQ(reader.missingBytes(), missing);
        }
    }
}

TEST_F(RecordingReaderTest, TheTestRecordingReadsAlikeFromWavAndRawInTheToolsChunks)
{
    // The reference samples of the test recording, which the WAV file and the raw 16-bit file must
    // both give at 48000 Hz.
    const std::vector<std::int16_t> samples = readRecording();
    for (const char* file : {"ridod-sample-48k.wav", "ridod-sample-48k.s16"}) {
        SCOPED_TRACE(file);
        RecordingReader reader(std::string(RIDOD_TESTDATA_DIR "/") + file);
        ASSERT_EQ(reader.error(), "");
        EXPECT_EQ(reader.sampleRate(), 48000);
        EXPECT_EQ(readAll(reader, 720000), samples);
    }
}

TEST_F(RecordingReaderTest, FilesThatCannotBeReadAreExplainedAsTheWholeFileLoaderDoes)
{
    // A folder and a file that does not exist both fail to open, with the same error text as
    // loadRecording gives.
    for (const std::string& path : {folder_.path().string(), (folder_.path() / "none.s16").string()}) {
        SCOPED_TRACE(path);
        RecordingReader reader(path);
        EXPECT_FALSE(reader.error().empty());
        EXPECT_EQ(reader.error(), loadRecording(path, Empty::Accepted).error);
        EXPECT_TRUE(reader.read(1).empty());
    }
    // An empty device opens without error and gives no samples, and reading does not set an error
    // either.
    RecordingReader device("/dev/null");  // no size to go by, and no samples
    EXPECT_EQ(device.error(), "");
    EXPECT_TRUE(device.read(1).empty());
    EXPECT_EQ(device.error(), "");
}

TEST_F(RecordingReaderTest, AFileLargerThanAWholeFileLoadOpens)
{
    const std::string path = folder_.write("long.s16", samplesBytes({7, -7}));
    // Extending the file zero-fills it to two bytes past kMaxRecordingBytes, which the whole-file
    // loader refuses.
    std::filesystem::resize_file(path, kMaxRecordingBytes + 2);  // a hole: takes no room on disk
    ASSERT_FALSE(loadRecording(path, Empty::Accepted).recording.has_value());

    RecordingReader reader(path);
    EXPECT_EQ(reader.error(), "");
    // The reader still opens it: the first two samples written, then zeros from the extended part.
    const auto first = reader.read(4);
    EXPECT_EQ(std::vector<std::int16_t>(first.begin(), first.end()),
              (std::vector<std::int16_t>{7, -7, 0, 0}));
}

}  // namespace
